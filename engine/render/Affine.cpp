/*
 * Builds and inverts 2D affine maps, and folds a transform's parent chain into one local-to-world
 * map.
 */
#include "engine/render/Affine.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // Undoes the translation through the inverted matrix: scale 2 with tx = 6 gives r.a = 0.5 and
  // r.tx = -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vec2 position, float degrees, Vec2 scale) {
  float r = degrees * DEG2RAD;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 WorldMatrix(const Transform& t) {
  Vec3 p = t.LocalPosition();
  Vec3 s = t.LocalScale();
  Affine2 m = Affine2::TRS({p.x, p.y}, t.LocalRotation(), {s.x, s.y});
  for (const Transform* parent = t.Parent(); parent; parent = parent->Parent()) {
    Vec3 pp = parent->LocalPosition();
    Vec3 ps = parent->LocalScale();
    // Ancestors multiply on the left, so the child's own map applies first and the root's last.
    m = Affine2::TRS({pp.x, pp.y}, parent->LocalRotation(), {ps.x, ps.y}) * m;
  }
  return m;
}

}  // namespace engine
