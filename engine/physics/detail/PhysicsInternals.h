#pragma once
// PhysicsInternals: the Box2D side of the physics wrappers, for the engine's own benchmarks and
// white-box tests that compare with bare Box2D. Engine-private: it hands out Box2D types.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine::detail {

struct PhysicsInternals {
  /// The Box2D world behind a physics world.
  static b2World& WorldOf(PhysicsWorld& world) { return world.B2(); }
  /// The Box2D body of a rigid body, or nullptr while it has none.
  static b2Body* BodyOf(const RigidBody& body) { return body.Body(); }
};

}  // namespace engine::detail
