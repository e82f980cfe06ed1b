#pragma once
// CircleCollider: a circle in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

struct CircleColliderDef : ColliderDef {
  float radius = 0.5f;  ///< local units; scaled by the larger of the object's x and y scale
};

/// A circle collider.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(CircleColliderDef def = {}) : Collider(def), radius_(def.radius) {}
  float Radius() const { return radius_; }
  /// Sets the radius (local units) and rebuilds.
  void SetRadius(float radius);

 protected:
  void BuildShape(ShapeBuilder& builder) const override;

 private:
  float radius_;
};

}  // namespace engine
