/*
 * Polls the button each frame and mirrors its state onto the picture; the colour is assigned every
 * time, the scale only when it differs.
 */
#include "game/player/PressedLook.h"

#include "engine/core/GameObject.h"

namespace game {

void PressedLook::OnFrame() {
  PressableButton* b = button.get();
  engine::Image* p = picture.get();
  if (!b || !p) return;
  const bool held = b->isPressed;
  p->color = held ? pressed : normal;
  const float s = held ? pressedScale : 1.0f;
  engine::Transform& t = p->transform();
  if (!(t.LocalScale() == engine::Vec3{s, s, 1})) t.SetLocalScale({s, s, 1});
}

}  // namespace game
