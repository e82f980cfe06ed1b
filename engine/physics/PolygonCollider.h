#pragma once
// PolygonCollider: a closed outline in the object's local space.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct PolygonColliderDef : ColliderDef {
  std::vector<Vec2> points;  ///< the outline, local units, either winding
};

/// A polygon collider. A convex outline of up to 8 points is a solid polygon; any other outline
/// (concave, or more points, e.g. a terrain block) becomes a closed chain that collides on its
/// outside only, which keeps sliding bodies from catching on inner seams.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(PolygonColliderDef def = {}) : Collider(def), points_(std::move(def.points)) {}
  const std::vector<Vec2>& Points() const { return points_; }
  /// Replaces the outline and rebuilds.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
