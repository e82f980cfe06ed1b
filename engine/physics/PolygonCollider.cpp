#include "engine/physics/PolygonCollider.h"

#include "engine/physics/detail/SpriteShapeColliderLink.h"

#include <cmath>

namespace engine {
namespace {

// Convex: every turn goes the same way (nearly straight turns do not count).
bool IsConvex(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    float cross = Vec2::Cross(b - a, c - b);
    if (std::abs(cross) < 1e-7f) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}

}  // namespace

PolygonCollider::PolygonCollider(PolygonColliderDef def)
    : Collider(def), points_(std::move(def.points)), followsShape_(points_.empty()) {
  SpriteShapeColliderLink::Install();
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  followsShape_ = false;
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider::TakeShapeOutline(const std::vector<Vec2>& outline) {
  if (points_ == outline) return;
  points_ = outline;
  Rebuild();
}

void PolygonCollider::OnEnable() {
  // The shape may have changed while the collider was off: take its outline before attaching.
  if (followsShape_) SpriteShapeColliderLink::OutlineOf(gameObject(), points_);
  Collider::OnEnable();
}

void PolygonCollider::BuildShape(ShapeBuilder& builder) const {
  std::vector<Vec2> local(points_);
  for (Vec2& p : local) p += Offset();
  if (local.size() <= 8 && IsConvex(local))
    builder.Polygon(local.data(), static_cast<int>(local.size()));
  else
    builder.Chain(local.data(), static_cast<int>(local.size()), true);
}

}  // namespace engine
