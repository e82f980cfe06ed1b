#include "game/player/ButtonsControl.h"

#include "game/player/FrameShare.h"

namespace game {

void ButtonsControl::OnFrame() {
  const bool up = Button1->isPressed;
  const bool down = Button2->isPressed;
  // The value moves `increment` per 1/60 s, whatever the frame rate.
  const float step = increment * FrameShare();
  float v = Vertical;
  if (up && !down) {
    if (v < 0.9f) v = RampToward(v, step, increment, 0.9f);
  } else if (down && !up) {
    if (v > -0.9f) v = RampToward(v, step, increment, -0.9f);
  } else if (v > DEAD_ZONE || v < -DEAD_ZONE) {
    v = RampToward(v, step, increment, 0);
  } else {
    v = 0;
  }
  Vertical = v;
}

}  // namespace game
