#pragma once
// ButtonsAxisDriver: lets the keyboard and game controllers play the two-button scheme. While the
// "Vertical" input axis is pushed past a threshold it holds the matching button down, and lets go
// when the axis comes back; a finger on a button is left alone in between.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PressableButton.h"

namespace game {

class ButtonsAxisDriver : public engine::Component {
 public:
  /// Held while the axis is above +threshold (content-set).
  engine::Ref<PressableButton> up;
  /// Held while the axis is below -threshold (content-set).
  engine::Ref<PressableButton> down;
  /// How far the axis must be pushed, 0..1.
  float threshold = 0.5f;

  void OnFrame() override;
  /// Lets go of what the axis held.
  void OnDisable() override;

 private:
  bool upHeld_ = false;
  bool downHeld_ = false;
};

}  // namespace game
