#pragma once
// CameraAutoMovement: drifts its object by a fixed step each physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraAutoMovement : public engine::Component {
 public:
  /// Displacement per physics step, world units (content-set).
  engine::Vec2 velocity;

  /// Moves by velocity and puts the object at z = 0.
  void OnPhysicsStep() override;
};

}  // namespace game
