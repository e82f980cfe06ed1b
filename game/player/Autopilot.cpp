/*
 * In each frame of engaged flight, the body's velocity becomes a path angle, the angle a control
 * value, and that value the vertical axis.
 */
#include "game/player/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"

namespace game {

// With the defaults, a level path (0 degrees) gives 0.08 x 10 = 0.8; from -2.5 degrees down it
// stays at 1.
float Autopilot::ControlFor(float angle) const { return std::clamp(gain * (targetAngle - angle), -1.0f, 1.0f); }

void Autopilot::OnFrame() {
  PlayerController* p = player.get();
  engine::RigidBody* b = body.get();
  if (!engaged || !engaged->Value() || !p || !b) return;
  if (p->currentPlayerStatus != PlayerController::PlayerStatus::Flying) return;
  const engine::Vec2 v = b->Velocity();
  engine::Input::SetAxis(engine::axis::VERTICAL, ControlFor(std::atan2(v.y, v.x) * engine::RAD2DEG));
}

}  // namespace game
