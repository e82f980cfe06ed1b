#pragma once
// AdvertScreen: the simulated advert network's object in the persistent scene. It runs the network's
// clock every frame and, while an advert shows, covers the screen with it: a full-screen panel that
// catches every pointer, a countdown with a progress bar, and a close button that works once the
// countdown is over (a tap; Enter or the controller's south button, as it is selected then; Escape
// or the "Cancel" button).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Scene;
class TextLabel;

class AdvertScreen : public Component {
 public:
  /// Drawn above every other canvas.
  static constexpr int SORTING_ORDER = 30000;

  /// Called at the start of every OnFrame (the network delivers its due answers).
  std::function<void()> onFrame;
  /// The advert itself was tapped while shown.
  std::function<void()> onClick;
  /// The player closed the advert after its countdown (the screen is already closed).
  std::function<void()> onClose;

  /// Makes the screen's root object (named "Advert") with its canvas and elements in `scene`.
  static AdvertScreen& Create(Scene& scene);

  /// Covers the screen with an advert titled `title` that can be closed after `seconds` (real time).
  void Open(const std::string& title, double seconds);
  /// Takes the advert off the screen without a word to anyone.
  void Close();
  bool IsOpen() const { return open_; }
  /// Open and its countdown over.
  bool CanClose() const;
  /// The countdown's text now ("Reward in 3", "Reward earned").
  const std::string& CountdownText() const;
  /// The close button (interactable only once the countdown is over).
  Button* CloseButton() const;

  void OnFrame() override;

 private:
  double Elapsed() const;
  void Refresh();
  void CloseClicked();

  Ref<Canvas> canvas_;
  Ref<GameObject> panel_;
  Ref<TextLabel> title_;
  Ref<TextLabel> countdown_;
  Ref<Image> progress_;
  Ref<Button> close_;
  double openedAt_ = 0;
  double length_ = 0;
  bool open_ = false;
  std::optional<EventSystem::InputBlock> block_;  // while open: the menus beneath read no keys
};

}  // namespace engine
