#include "game/player/TapToJump.h"

#include "engine/input/Input.h"

namespace game {

void TapToJump::OnFrame() {
  PlayerController* p = player.get();
  PressableButton* c = catcher.get();
  if (!p || !c) return;
  const bool walking = p->currentPlayerStatus == PlayerController::PlayerStatus::Walking;
  if (!walking) {
    Release();
    c->isPressed = false;
    c->gameObject().SetActive(false);
    if (engine::GameObject* h = hint.get()) h->SetActive(false);
    return;
  }
  // Only a change is written: a key or a controller holding the axis is not overridden.
  if (c->isPressed != feeding_) {
    feeding_ = c->isPressed;
    engine::Input::SetAxis("Jump", feeding_ ? 1.0f : 0.0f);
  }
}

void TapToJump::Release() {
  if (!feeding_) return;
  feeding_ = false;
  engine::Input::SetAxis("Jump", 0);
}

}  // namespace game
