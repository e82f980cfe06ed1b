/*
 * Describes a capsule to the shape builder, or a circle when it is too short.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void CapsuleCollider::BuildShape(ShapeBuilder& builder) const {
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  const float across = vertical ? size_.x : size_.y;
  const float along = vertical ? size_.y : size_.x;
  const float r = across * 0.5f;
  const Vec2 o = Offset();
  // Vertical, 0.5 by 2: r is 0.25 and straight is 1 - 0.25 = 0.75. Vertical, 1 by 0.5: straight is
  // 0, giving a circle of radius 0.25.
  const float straight = std::max(0.0f, along * 0.5f - r);  // half length of the straight part
  if (straight <= 0) {
    builder.Circle(o, std::min(r, along * 0.5f));
    return;
  }
  builder.Capsule(o, vertical ? Vec2{0, straight} : Vec2{straight, 0}, r);
}

}  // namespace engine
