/*
 * Hands the full size to the builder as half extents; resizing rebuilds the shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider::BuildShape(ShapeBuilder& builder) const {
  builder.Box(Offset(), size_ * 0.5f);
}

}  // namespace engine
