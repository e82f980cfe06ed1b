#pragma once
// WingPhysics: one wing's lift and drag. Each physics step it pushes its own rigid body with a
// drag force against the motion (0.5 dragCoef |v|^2) and a lift force along the wing's up
// (0.5 wingArea liftScale sin(a)|cos(a)| |v|^2), a the angle from the motion to the chord.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace game {

class WingPhysics : public engine::Component {
 public:
  /// Drag coefficient (content-tunable per wing).
  float dragCoef = 0.15f;
  /// Lift coefficient scale (content-tunable per wing).
  float liftScale = 0.35f;

  // --- DEBUG: inspection values, written every step; nothing in the game reads them ---
  /// Length scale of the development lines (don't touch).
  float debugScale = 1;
  /// Length of the last drag force, newtons.
  float dragMagnitude = 0;
  /// Length of the last lift force, newtons.
  float liftMagnitude = 0;
  /// The body's rotation at the last step, degrees.
  float rotation = 0;
  /// The wing's up direction at the last step (unit length).
  engine::Vec2 wingNormal;
  /// The body's velocity at the last step, world units per second.
  engine::Vec2 velocity;
  /// The last drag force, newtons.
  engine::Vec2 drag;
  /// The last lift force, newtons.
  engine::Vec2 lift;
  /// The last angle of attack, radians: positive when the chord points counter-clockwise of the motion.
  float angleAttack = 0;
  /// The last speed, world units per second.
  float speed = 0;
  /// Effective wing size used by the lift: the sprite's horizontal extent when first switched on.
  float wingArea = 0;
  /// Horizontal extent of the wing's sprite when first switched on, world units.
  float wingWidth = 0;
  /// Vertical extent of the wing's sprite when first switched on, world units.
  float wingHeight = 0;
  /// Content-set flag; neither the forces nor the lines consult it.
  bool enableDebug = false;
  /// The wing's own rigid body, found on start.
  engine::Ref<engine::RigidBody> rb2d;

  /// Measures the wing from its sprite's world box, once, at the angle it has now.
  void OnStart() override;
  /// Computes and applies this step's lift and drag (32-bit arithmetic throughout).
  void OnPhysicsStep() override;
};

}  // namespace game
