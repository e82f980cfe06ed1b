#pragma once
// Physics: game-facing shorthands on the running PhysicsWorld.
#include <cstdint>
#include <optional>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Ray casts and the layer matrix of the running world. Without a world (a programmer error)
/// they assert in debug builds and find nothing in release.
class Physics {
 public:
  /// Nearest hit along the ray within `distance` on a layer of `layerMask` (bit i = layer i).
  static std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                           std::uint32_t layerMask = ALL_LAYERS);
  /// Whether colliders on layers a and b meet.
  static bool GetLayerCollision(int a, int b);
  /// Makes layers a and b meet (true) or pass through each other (false).
  static void SetLayerCollision(int a, int b, bool collide);
  /// The world's gravity, world units per second squared.
  static Vec2 Gravity();
};

}  // namespace engine
