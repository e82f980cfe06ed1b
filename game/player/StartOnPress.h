#pragma once
// StartOnPress: Space, Enter or a controller's south button ("Submit") does what a tap on a
// title screen's prompt does, once.
#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace game {

class StartOnPress : public engine::Component {
 public:
  /// Raised on the first press (content-wired: what the prompt starts).
  engine::WiredEvent<> onPress;

  void OnFrame() override;

 private:
  bool pressed_ = false;
};

}  // namespace game
