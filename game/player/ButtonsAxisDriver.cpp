#include "game/player/ButtonsAxisDriver.h"

#include "engine/input/Input.h"

namespace game {

namespace {
// Presses or releases only when the axis crosses the threshold, so a pointer's own press and
// release in between are not overwritten every frame.
void Follow(PressableButton* button, bool pushed, bool& held) {
  if (pushed == held) return;
  held = pushed;
  if (button) button->isPressed = pushed;
}
}  // namespace

void ButtonsAxisDriver::OnFrame() {
  const float v = engine::Input::GetAxis("Vertical");
  Follow(up.get(), v > threshold, upHeld_);
  Follow(down.get(), v < -threshold, downHeld_);
}

void ButtonsAxisDriver::OnDisable() {
  Follow(up.get(), false, upHeld_);
  Follow(down.get(), false, downHeld_);
}

}  // namespace game
