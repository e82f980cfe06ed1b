/*
 * Turns the walker's horizontal speed into the sign of the body's x scale; in any state but
 * Walking it faces right.
 */
#include "game/player/FaceWalkDirection.h"

#include <cmath>

namespace game {

void FaceWalkDirection::OnFrame() {
  PlayerController* p = player.get();
  if (!p) return;
  if (p->currentPlayerStatus != PlayerController::PlayerStatus::Walking) {
    Face(false);
    return;
  }
  const engine::RigidBody* rb = p->rb.get();
  const float vx = rb ? rb->Velocity().x : 0.0f;
  if (vx < -threshold) Face(true);
  if (vx > threshold) Face(false);
}

void FaceWalkDirection::Face(bool left) {
  engine::GameObject* b = body.get();
  if (!b || left == left_) return;
  left_ = left;
  engine::Vec3 s = b->transform().LocalScale();
  // The absolute value keeps the size and lets `left` alone decide the sign: 2 becomes -2, then 2
  // again.
  s.x = left ? -std::abs(s.x) : std::abs(s.x);
  b->transform().SetLocalScale(s);
}

}  // namespace game
