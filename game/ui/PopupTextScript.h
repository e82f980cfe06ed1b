#pragma once
// PopupTextScript: sets the text of a popup.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class PopupTextScript : public engine::Component {
 public:
  /// The label on this object, taken on start (or on the first SetText, for a popup that is
  /// given its text as soon as it is made).
  engine::Ref<engine::TextLabel> textMesh;

  /// Shows `text` in the label.
  void SetText(const std::string& text);

  /// Takes the label.
  void OnStart() override;
};

}  // namespace game
