#pragma once
// TapToJump: on a touch screen (or with the mouse) a press anywhere off the other controls jumps.
// While the player walks, a held press feeds the "Jump" axis, so the controller's own walking step
// decides; once the jump has begun the catcher and its hint go away and the axis is let go.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerController.h"
#include "game/player/PressableButton.h"

namespace game {

class TapToJump : public engine::Component {
 public:
  engine::Ref<PressableButton> catcher;   ///< the press area, usually the whole screen behind the controls
  engine::Ref<PlayerController> player;
  engine::Ref<engine::GameObject> hint;   ///< shown while a tap would jump; optional

  void OnFrame() override;
  void OnDisable() override { Release(); }

 private:
  void Release();
  bool feeding_ = false;
};

}  // namespace game
