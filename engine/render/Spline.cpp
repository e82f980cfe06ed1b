/*
 * Holds an editable list of control points and flattens the curve through them into a polyline.
 * Edits are checked against the current point count and raise the version counter, which
 * SpriteShape compares to tell whether its outline is stale. Tessellate walks the segments, takes
 * from Effective the tangents each point's mode allows, and samples Bezier only where a tangent
 * bends the segment.
 */
#include "engine/render/Spline.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// The tangents the curve actually uses at a point.
void Effective(const SplinePoint& p, Vec2& left, Vec2& right) {
  switch (p.mode) {
    case TangentMode::Linear:
      left = right = {};
      return;
    case TangentMode::Broken:
      left = p.leftTangent.xy();
      right = p.rightTangent.xy();
      return;
    case TangentMode::Continuous: {
      // The right tangent sets the shared direction; the left one sets it only when the right has
      // no length. Right (3, 0) with left (0, 2) turns left into (-2, 0).
      Vec2 r = p.rightTangent.xy(), l = p.leftTangent.xy();
      Vec2 dir = r.SqrLength() > 0 ? r.Normalized() : (-l).Normalized();
      right = dir * r.Length();
      left = dir * -l.Length();
      return;
    }
  }
}

Vec2 Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

bool Spline::Valid(int index) const {
  bool ok = index >= 0 && index < GetPointCount();
  assert(ok && "spline point index out of range");
  return ok;
}

void Spline::Clear() {
  points_.clear();
  ++version_;
}

void Spline::InsertPointAt(int index, Vec3 position) {
  // An index equal to the count is accepted here and appends, which Valid would reject.
  bool ok = index >= 0 && index <= GetPointCount();
  assert(ok && "spline insert index out of range");
  if (!ok) return;
  SplinePoint p;
  p.position = position;
  points_.insert(points_.begin() + index, p);
  ++version_;
}

void Spline::RemovePointAt(int index) {
  if (!Valid(index)) return;
  points_.erase(points_.begin() + index);
  ++version_;
}

Vec3 Spline::GetPosition(int i) const { return Valid(i) ? points_[i].position : Vec3{}; }
void Spline::SetPosition(int i, Vec3 p) {
  if (!Valid(i)) return;
  points_[i].position = p;
  ++version_;
}
TangentMode Spline::GetTangentMode(int i) const { return Valid(i) ? points_[i].mode : TangentMode::Linear; }
void Spline::SetTangentMode(int i, TangentMode m) {
  if (!Valid(i)) return;
  points_[i].mode = m;
  ++version_;
}
Vec3 Spline::GetLeftTangent(int i) const { return Valid(i) ? points_[i].leftTangent : Vec3{}; }
void Spline::SetLeftTangent(int i, Vec3 t) {
  if (!Valid(i)) return;
  points_[i].leftTangent = t;
  ++version_;
}
Vec3 Spline::GetRightTangent(int i) const { return Valid(i) ? points_[i].rightTangent : Vec3{}; }
void Spline::SetRightTangent(int i, Vec3 t) {
  if (!Valid(i)) return;
  points_[i].rightTangent = t;
  ++version_;
}

std::vector<Vec2> Spline::Tessellate(int detail) const {
  std::vector<Vec2> out;
  const int n = GetPointCount();
  if (n == 0) return out;
  detail = std::clamp(detail, 1, 256);
  const int segments = closed ? n : n - 1;
  out.reserve(static_cast<std::size_t>(segments) * detail + 1);
  // Drops a point equal to the one before it, so coincident control points leave no zero-length
  // edge.
  auto push = [&](Vec2 p) {
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  };
  for (int i = 0; i < segments; ++i) {
    const SplinePoint& a = points_[i];
    const SplinePoint& b = points_[(i + 1) % n];
    Vec2 al, ar, bl, br;
    Effective(a, al, ar);
    Effective(b, bl, br);
    Vec2 p0 = a.position.xy(), p3 = b.position.xy();
    push(p0);
    if (ar.SqrLength() == 0 && bl.SqrLength() == 0) continue;  // straight
    Vec2 p1 = p0 + ar, p2 = p3 + bl;
    // Stops short of t = 1, since the end is another segment's start or is added after the loop. A
    // detail of 4 samples t = 0.25, 0.5 and 0.75.
    for (int k = 1; k < detail; ++k) push(Bezier(p0, p1, p2, p3, static_cast<float>(k) / detail));
  }
  if (!closed) push(points_.back().position.xy());
  // A closed outline joins back to its start implicitly, so a last point equal to the first would
  // be a duplicate.
  if (closed && out.size() > 1 && out.front() == out.back()) out.pop_back();
  return out;
}

}  // namespace engine
