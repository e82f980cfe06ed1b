#pragma once
// EdgeCollider: an open chain of edges (ground lines), solid from both sides.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct EdgeColliderDef : ColliderDef {
  std::vector<Vec2> points;  ///< at least 2, local units
};

/// An edge chain collider. Bodies slide smoothly across its joints.
class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(EdgeColliderDef def = {}) : Collider(def), points_(std::move(def.points)) {}
  const std::vector<Vec2>& Points() const { return points_; }
  /// Replaces the points and rebuilds.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
