#include "game/player/ButtonsControl.h"

namespace game {

void ButtonsControl::OnFrame() {
  const bool up = Button1->isPressed;
  const bool down = Button2->isPressed;
  float v = Vertical;
  if (up && !down) {
    if (v < 0.9f) v = v + increment;
  } else if (down && !up) {
    if (v > -0.9f) v = v - increment;
  } else if (v > DEAD_ZONE) {
    v = v - increment;
  } else if (v < -DEAD_ZONE) {
    v = v + increment;
  } else {
    v = 0;
  }
  Vertical = v;
}

}  // namespace game
