#pragma once
// ErrorPopup: a small popup with one line of error text. ShowError puts a text in the popup created
// last; with an open button assigned, the error first shows only that button and the player opens
// the popup with it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace game {

class ErrorPopup : public engine::Component {
 public:
  /// The popup, opened and closed by showing and hiding its object (content-set).
  engine::Ref<engine::Canvas> popupCanvas;
  /// Shows the error text (content-set).
  engine::Ref<engine::TextLabel> errorTextMesh;
  /// Every button that closes the popup (content-set).
  std::vector<engine::Ref<engine::Button>> closePopupButtons;
  /// Optional: when assigned, an error shows this button, and the player opens the popup with it.
  engine::Ref<engine::Button> openPopupButton;
  /// Hide the open button too when the popup is closed (content-set).
  bool removeButtonOnClosePopup = false;

  /// Becomes the popup that ShowError uses, hides the open button and listens to the buttons.
  void OnCreate() override;
  /// Removes the listeners it added (wired ones stay) and leaves no popup for ShowError, whichever
  /// popup that was.
  void OnDestroy() override;

  /// Shows `errorText` in the current popup: at once, or behind its open button. Nothing without a
  /// popup.
  static void ShowError(const std::string& errorText);

 private:
  void OnOpenPopup();
  void OnClosePopup();

  static inline engine::Ref<ErrorPopup> _instance;
};

}  // namespace game
