#pragma once
// Affine2: a 2D affine map (rotation, scale, shear, translation) used to place geometry.
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// x' = a*x + c*y + tx, y' = b*x + d*y + ty. Composes right to left like matrices.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  ///< the matrix [a c tx; b d ty]

  /// Maps a point.
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a direction (no translation).
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `inner`: (this * inner)(p) = this(inner(p)).
  constexpr Affine2 operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  /// The inverse map; the identity when this one is singular.
  Affine2 Inverse() const;
  /// Translation, then rotation (degrees, counter-clockwise) and scale: T * R * S.
  static Affine2 TRS(Vec2 position, float degrees, Vec2 scale);
  /// A pure translation.
  static constexpr Affine2 Translation(Vec2 p) { return {1, 0, 0, 1, p.x, p.y}; }
  /// A pure scale about the origin.
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

/// The local-to-world map of a transform (its whole parent chain).
Affine2 WorldMatrix(const Transform& t);

}  // namespace engine
