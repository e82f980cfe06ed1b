#pragma once
// Spline: control points with tangents, the outline of a SpriteShape.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// How a control point's tangents shape the curve.
enum class TangentMode {
  Linear = 0,      ///< no tangents: straight lines meet at the point
  Continuous = 1,  ///< smooth: the left tangent mirrors the right one's direction (each keeps its length)
  Broken = 2,      ///< both tangents used as given: a corner is possible
};

/// One control point. Tangents are offsets from the position (local units).
struct SplinePoint {
  Vec3 position;
  TangentMode mode = TangentMode::Linear;  ///< how the tangents are used
  Vec3 leftTangent;
  Vec3 rightTangent;
};

/// An ordered list of control points. Out-of-range indices are programmer errors: they assert
/// in debug builds and are ignored (reads give a default) in release builds.
class Spline {
 public:
  /// Number of control points.
  int GetPointCount() const { return static_cast<int>(points_.size()); }
  void Clear();  ///< removes every point
  /// Inserts a linear point before `index` (0..count).
  void InsertPointAt(int index, Vec3 position);
  void RemovePointAt(int index);  ///< removes one point

  /// Position, tangent mode and tangents of a point (local units).
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);
  TangentMode GetTangentMode(int index) const;
  void SetTangentMode(int index, TangentMode mode);
  Vec3 GetLeftTangent(int index) const;
  void SetLeftTangent(int index, Vec3 tangent);
  Vec3 GetRightTangent(int index) const;
  void SetRightTangent(int index, Vec3 tangent);
  /// All points in order.
  const std::vector<SplinePoint>& Points() const { return points_; }

  /// Closed splines join the last point back to the first.
  bool closed = true;
  /// Bumped by every change.
  std::uint32_t Version() const { return version_; }

  /// The curve as points: each segment is a cubic Bézier from a point through position + right
  /// tangent and next position + left tangent; a segment whose both ends are linear is a straight
  /// line. Curved segments get `detail` samples. Every control point is on the result.
  std::vector<Vec2> Tessellate(int detail) const;

 private:
  bool Valid(int index) const;
  std::vector<SplinePoint> points_;
  std::uint32_t version_ = 0;
};

}  // namespace engine
