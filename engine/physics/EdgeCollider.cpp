/*
 * Holds a line of points and, on each build, hands an offset copy to the builder as an open chain.
 */
#include "engine/physics/EdgeCollider.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider::BuildShape(ShapeBuilder& builder) const {
  std::vector<Vec2> local(points_);
  for (Vec2& p : local) p += Offset();
  builder.Chain(local.data(), static_cast<int>(local.size()), false);
}

}  // namespace engine
