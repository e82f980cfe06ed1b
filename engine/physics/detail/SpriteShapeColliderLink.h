#pragma once
// SpriteShapeColliderLink: the glue that derives a PolygonCollider from the SpriteShape on the same
// object. Physics depends on render here, never the other way round: the shape only announces its
// rebuilds (SpriteShape::OutlineRebuilt) and this link hands the new outline to the collider.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// A PolygonCollider made without points of its own, on an object with a SpriteShape, takes the
/// shape's collider outline (collider offset applied) when it is enabled and again after every
/// rebuild of the shape. A collider given points with SetPoints stops following.
class SpriteShapeColliderLink {
 public:
  /// Subscribes to the shapes' rebuilds once for the whole process. Idempotent; PolygonCollider
  /// calls it when it is made.
  static void Install();
  /// The collider outline of the enabled-or-not SpriteShape on `object` into `out`; false (and
  /// `out` untouched) when the object has no SpriteShape.
  static bool OutlineOf(GameObject& object, std::vector<Vec2>& out);
};

}  // namespace engine
