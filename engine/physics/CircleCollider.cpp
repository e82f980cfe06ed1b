/*
 * Describes one circle to the shape builder and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider::BuildShape(ShapeBuilder& builder) const { builder.Circle(Offset(), radius_); }

}  // namespace engine
