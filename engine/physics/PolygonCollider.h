#pragma once
// PolygonCollider: a closed outline in the object's local space.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct PolygonColliderDef : ColliderDef {
  /// The outline, local units, either winding. Left empty on an object with a SpriteShape, the
  /// collider follows the shape's collider outline instead (SpriteShapeColliderLink).
  std::vector<Vec2> points;
};

/// A polygon collider. A convex outline of up to 8 points is a solid polygon; any other outline
/// (concave, or more points, e.g. a terrain block) becomes a closed chain that collides on its
/// outside only, which keeps sliding bodies from catching on inner seams.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(PolygonColliderDef def = {});
  const std::vector<Vec2>& Points() const { return points_; }
  /// Replaces the outline and rebuilds. The collider no longer follows a SpriteShape.
  void SetPoints(std::vector<Vec2> points);
  /// Whether the outline comes from the SpriteShape on the object.
  bool FollowsShape() const { return followsShape_; }
  /// Takes a new outline from the object's SpriteShape and rebuilds. SpriteShapeColliderLink use.
  void TakeShapeOutline(const std::vector<Vec2>& outline);

  /// Takes the shape's current outline (when following one), then attaches.
  void OnEnable() override;

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points_;
  bool followsShape_ = false;
};

}  // namespace engine
