#include "engine/render/SpriteShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/detail/GeometryDraw.h"
#include "engine/render/detail/Triangulate.h"

namespace engine {
namespace {

constexpr float MITER_LIMIT = 4;

// Outward unit normals of the edges i -> i+1 of a closed outline.
std::vector<Vec2> EdgeNormals(const std::vector<Vec2>& pts) {
  const std::size_t n = pts.size();
  std::vector<Vec2> out(n);
  bool ccw = SignedArea2(pts) >= 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 d = pts[(i + 1) % n] - pts[i];
    Vec2 nrm = ccw ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
    out[i] = nrm.Normalized();
  }
  return out;
}

// Mitred vertex normals: scaled so that offsetting by them moves both adjacent edges by 1.
std::vector<Vec2> VertexNormals(const std::vector<Vec2>& pts) {
  const std::size_t n = pts.size();
  std::vector<Vec2> edge = EdgeNormals(pts);
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = edge[(i + n - 1) % n], b = edge[i];
    Vec2 m = (a + b).Normalized();
    if (m == Vec2{}) m = b;  // a hairpin: fall back to one side
    float cosHalf = Vec2::Dot(m, b);
    float scale = cosHalf > 1.0f / MITER_LIMIT ? 1.0f / cosHalf : MITER_LIMIT;
    out[i] = m * scale;
  }
  return out;
}

}  // namespace

std::vector<Vec2> OffsetOutline(const std::vector<Vec2>& outline, float offset) {
  if (outline.size() < 3 || offset == 0) return outline;
  std::vector<Vec2> normals = VertexNormals(outline);
  std::vector<Vec2> out(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) out[i] = outline[i] + normals[i] * offset;
  return out;
}

Notification<SpriteShape&>& SpriteShape::OutlineRebuilt() {
  static Notification<SpriteShape&> n;
  return n;
}

void SpriteShape::SetColliderOffset(float offset) { colliderOffset_ = std::isfinite(offset) ? offset : 0.0f; }

bool SpriteShape::Dirty() const {
  return !built_ || builtVersion_ != spline_.Version() || builtOffset_ != colliderOffset_ || builtEdge_ != edgeHeight ||
         builtAngle_ != edgeMaxAngle || builtDetail_ != splineDetail || !(builtFill_ == fillColor) ||
         !(builtBottom_ == fillBottomColor) || !(builtEdgeColor_ == edgeColor) || builtGradient_ != fillGradient;
}

void SpriteShape::Rebuild() {
  if (!Dirty()) return;
  Build();
  OutlineRebuilt().Raise(*this);
}

void SpriteShape::Build() {
  built_ = true;
  builtVersion_ = spline_.Version();
  builtOffset_ = colliderOffset_;
  builtEdge_ = edgeHeight;
  builtAngle_ = edgeMaxAngle;
  builtDetail_ = splineDetail;
  builtFill_ = fillColor;
  builtBottom_ = fillBottomColor;
  builtEdgeColor_ = edgeColor;
  builtGradient_ = fillGradient;

  outline_ = spline_.Tessellate(splineDetail);
  geometry_ = {};
  normals_.clear();
  filledExactly_ = false;
  if (outline_.size() < 3) return;
  normals_ = VertexNormals(outline_);

  // Fill.
  float minY = outline_[0].y, maxY = outline_[0].y;
  for (Vec2 p : outline_) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  geometry_.positions = outline_;
  for (Vec2 p : outline_) {
    float t = maxY > minY ? (p.y - minY) / (maxY - minY) : 1.0f;
    geometry_.colors.push_back(fillGradient ? Color::Lerp(fillBottomColor, fillColor, t) : fillColor);
  }
  geometry_.indices = Triangulate(outline_);
  filledExactly_ = FillsExactly(outline_, geometry_.indices);

  // Edge band: quads from each upward-facing edge into the shape.
  if (edgeHeight > 0) {
    std::vector<Vec2> edgeN = EdgeNormals(outline_);
    float minUp = std::cos(std::clamp(edgeMaxAngle, 0.0f, 90.0f) * DEG2RAD);
    const std::size_t n = outline_.size();
    auto isTop = [&](std::size_t e) { return edgeN[e].y >= minUp; };
    // At the band's ends the band runs down the side it meets, as deep as it is thick: shapes that
    // abut along their sides join their bands without a wedge between them, whichever way their
    // top edges slope. A side that leans out or runs nearly flat keeps the end square to the edge.
    auto endOffset = [&](std::size_t corner, std::size_t along, std::size_t edge) {
      const Vec2 square = -edgeN[edge] * edgeHeight;
      const Vec2 side = outline_[along] - outline_[corner];
      const float length = side.Length();
      if (length <= 0) return square;
      const Vec2 dir = side / length;
      const float depth = -Vec2::Dot(dir, edgeN[edge]);  // inwards from the edge per unit down the side
      if (depth < 0.5f) return square;
      return dir * std::min(edgeHeight / depth, length);
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (!isTop(i)) continue;
      std::size_t j = (i + 1) % n;
      // Inside the band the mitred normals join the quads.
      const std::size_t before = (i + n - 1) % n, after = (j + 1) % n;
      Vec2 oi = isTop(before) ? -normals_[i] * edgeHeight : endOffset(i, before, i);
      Vec2 oj = isTop(j) ? -normals_[j] * edgeHeight : endOffset(j, after, i);
      int base = static_cast<int>(geometry_.positions.size());
      geometry_.positions.insert(geometry_.positions.end(), {outline_[i], outline_[j], outline_[j] + oj, outline_[i] + oi});
      geometry_.colors.insert(geometry_.colors.end(), 4, edgeColor);
      geometry_.indices.insert(geometry_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}

const std::vector<Vec2>& SpriteShape::Outline() {
  Rebuild();
  return outline_;
}

std::vector<Vec2> SpriteShape::ColliderOutline() {
  Rebuild();
  if (outline_.size() < 3 || colliderOffset_ == 0) return outline_;
  std::vector<Vec2> out(outline_.size());
  for (std::size_t i = 0; i < outline_.size(); ++i) out[i] = outline_[i] + normals_[i] * colliderOffset_;
  return out;
}

std::vector<Vec2> SpriteShape::WorldColliderOutline() {
  std::vector<Vec2> pts = ColliderOutline();
  Affine2 m = WorldMatrix(transform());
  for (Vec2& p : pts) p = m.Apply(p);
  return pts;
}

engine::Bounds SpriteShape::Bounds() const {
  engine::Bounds b;
  Affine2 m = WorldMatrix(transform());
  // Before the first build the control points are the best estimate.
  if (outline_.empty())
    for (const auto& p : spline_.Points()) b.Encapsulate(m.Apply(p.position.xy()));
  for (Vec2 p : outline_) b.Encapsulate(m.Apply(p));
  return b;
}

void SpriteShape::OnFrame() { Rebuild(); }

bool SpriteShape::OpaqueOutline(std::vector<Vec2>& points, Affine2& localToWorld) {
  Rebuild();
  if (!filledExactly_ || fillColor.a < 1 || (fillGradient && fillBottomColor.a < 1)) return false;
  points = outline_;
  localToWorld = WorldMatrix(transform());
  return true;
}

void SpriteShape::Draw(DrawList& list, const Affine2& worldToDevice) {
  Rebuild();
  DrawGeometry(list, geometry_, nullptr, worldToDevice * WorldMatrix(transform()), Color{});
}

}  // namespace engine
