#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider::BuildShape(ShapeBuilder& builder) const {
  Vec2 h = size_ * 0.5f, o = Offset();
  Vec2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  builder.Polygon(corners, 4);
}

}  // namespace engine
