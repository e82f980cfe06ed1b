#pragma once
// Contact values handed to OnCollisionEnter and ray cast results.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

/// One point of a contact, in world space.
struct ContactPoint {
  Vec2 point;       ///< world position of the point
  Vec2 normal;      ///< unit normal, pointing from the other collider towards the own one
  float separation = 0;  ///< negative when the shapes overlap (world units)
};

/// A collision entry as delivered to the components of one of the two objects. The pointers are
/// valid for the duration of the call only; keep a Ref to hold on to anything.
struct Collision {
  Collider* own = nullptr;    ///< the collider of the receiving object that was touched
  Collider* other = nullptr;  ///< the collider it touched
  GameObject* otherObject = nullptr;
  RigidBody* otherBody = nullptr;  ///< null for a collider without a rigid body (static)
  Vec2 relativeVelocity;           ///< other's velocity minus own's at the contact, world units/s
  std::array<ContactPoint, 2> points{};
  int pointCount = 0;  ///< 0..2 valid entries of `points`
};

/// The nearest hit of a ray cast.
struct RaycastHit {
  Vec2 point;      ///< where the ray meets the collider
  Vec2 normal;     ///< surface normal at the point
  float distance = 0;  ///< from the ray's origin, world units
  float fraction = 0;  ///< distance / the ray's length
  Collider* collider = nullptr;  ///< valid until the collider is destroyed; take a Ref to keep it
};

}  // namespace engine
