#pragma once
// Autopilot: a simple feedback steerer, for measuring what steering is worth (`ragwing
// --autopilot`). While it is engaged and the character flies, it moves the "Vertical" input axis
// as a player's thumb would: the steeper the body's path falls below a gentle climb, the harder
// it pulls up; climbing steeper than that, it pushes down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerController.h"

namespace game {

class Autopilot : public engine::Component {
 public:
  engine::Ref<PlayerController> player;  ///< whose flight it steers (content-set)
  engine::Ref<engine::RigidBody> body;   ///< the body whose path it follows (content-set)
  /// Steers only while this is set (content-set; without it, never).
  engine::Ref<BoolVariable> engaged;
  /// The path angle at which it lets go, degrees above the horizontal.
  float targetAngle = 10;
  /// Vertical control per degree of path below targetAngle.
  float gain = 0.08f;

  /// The control for a path `angle` degrees above the horizontal: gain x (targetAngle - angle),
  /// within -1..1.
  float ControlFor(float angle) const;

  void OnFrame() override;
};

}  // namespace game
