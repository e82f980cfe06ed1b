#include "engine/render/detail/DrawList.h"

#include <cmath>
#include <limits>

#include "engine/render/detail/Coverage.h"

namespace engine {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// A polygon of device vertices being cut (a triangle cut by four lines has at most seven corners).
struct Piece {
  DeviceVertex v[8];
  int n = 0;
};

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Where the edge between a and b meets the line, worked out from its ends in a fixed order, so
// the two pieces on either side of a cut share the very same corner.
DeviceVertex Meet(const DeviceVertex& p, const DeviceVertex& q, bool alongX, float at) {
  const bool swap = alongX ? (q.x < p.x || (q.x == p.x && q.y < p.y)) : (q.y < p.y || (q.y == p.y && q.x < p.x));
  const DeviceVertex& a = swap ? q : p;
  const DeviceVertex& b = swap ? p : q;
  const float t = alongX ? (at - a.x) / (b.x - a.x) : (at - a.y) / (b.y - a.y);
  DeviceVertex m;
  m.x = alongX ? at : a.x + (b.x - a.x) * t;
  m.y = alongX ? a.y + (b.y - a.y) * t : at;
  m.color = {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t),
             Mix(a.color.a, b.color.a, t)};
  m.u = a.u + (b.u - a.u) * t;
  m.v = a.v + (b.v - a.v) * t;
  return m;
}

// Keeps the part of `in` on one side of a vertical (alongX) or horizontal line: below `at` when
// `keepLess`, else above it.
void ClipTo(Piece& in, bool alongX, float at, bool keepLess) {
  if (!std::isfinite(at) || in.n == 0) return;
  Piece out;
  auto inside = [&](const DeviceVertex& v) {
    const float c = alongX ? v.x : v.y;
    return keepLess ? c <= at : c >= at;
  };
  for (int i = 0; i < in.n; ++i) {
    const DeviceVertex& p = in.v[i];
    const DeviceVertex& q = in.v[(i + 1) % in.n];
    const bool pin = inside(p), qin = inside(q);
    if (pin) out.v[out.n++] = p;
    if (pin != qin) out.v[out.n++] = Meet(p, q, alongX, at);
  }
  in = out;
}

}  // namespace

void DrawList::Flush() {
  if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_, blend_);
  vertices_.clear();
  indices_.clear();
  held_.reset();
}

void DrawList::SetHidden(const Coverage* hidden) {
  hidden_ = hidden;
  if (hidden_) hidden_->Extent(hiddenTop_, hiddenBottom_);
}

void DrawList::Cut(int i0, int i1, int i2) {
  const Coverage& hidden = *hidden_;
  const DeviceVertex tri[3] = {vertices_[i0], vertices_[i1], vertices_[i2]};
  const float minX = std::min({tri[0].x, tri[1].x, tri[2].x}), maxX = std::max({tri[0].x, tri[1].x, tri[2].x});
  const float minY = std::min({tri[0].y, tri[1].y, tri[2].y}), maxY = std::max({tri[0].y, tri[1].y, tri[2].y});
  const float y0 = hiddenTop_, y1 = hiddenBottom_;
  const int s0 = hidden.StripAt(minX), s1 = hidden.StripAt(maxX);
  float top, bottom;
  bool any = false;
  for (int s = s0; s <= s1 && !any; ++s) any = hidden.Span(s, top, bottom);
  // Whole when it lies in one cell: a band, or a run between the bands.
  if (maxY <= y0 || minY >= y1 || (!any && minY >= y0 && maxY <= y1)) {
    indices_.insert(indices_.end(), {i0, i1, i2});
    return;
  }
  auto emit = [&](float xa, float xb, float ya, float yb) {
    Piece p;
    p.n = 3;
    for (int i = 0; i < 3; ++i) p.v[i] = tri[i];
    ClipTo(p, true, xa, false);
    ClipTo(p, true, xb, true);
    ClipTo(p, false, ya, false);
    ClipTo(p, false, yb, true);
    if (p.n < 3) return;
    const int base = Base();
    for (int i = 0; i < p.n; ++i) vertices_.push_back(p.v[i]);
    for (int i = 1; i + 1 < p.n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  };
  // The pieces are those of one grid of cells that the coverage alone lays out, never the
  // triangle: a band above every covered row and one below them, whole across the screen, and
  // between them a column per strip with covered rows (the cell above those rows, and the one
  // below) and one per run of strips without. Two triangles of a mesh then put the very same
  // corners on the edge they share, which the software rasterizer snaps alike; a corner on one
  // side only would snap off the edge and open a seam of single pixels along it. (A corner made
  // on an outer edge may still move one of that edge's pixels.)
  if (minY < y0) emit(-INF, INF, -INF, y0);
  if (maxY > y1) emit(-INF, INF, y1, INF);
  auto left = [&](int s) { return s == 0 ? -INF : hidden.StripLeft(s); };
  auto right = [&](int s) { return s == Coverage::STRIPS - 1 ? INF : hidden.StripLeft(s + 1); };
  int run = -1;
  for (int s = s0; s <= s1; ++s) {
    if (!hidden.Span(s, top, bottom)) {
      if (run < 0) run = s;
      continue;
    }
    if (run >= 0) emit(left(run), left(s), y0, y1);
    run = -1;
    if (minY < top && top > y0) emit(left(s), right(s), y0, top);
    if (maxY > bottom && bottom < y1) emit(left(s), right(s), bottom, y1);
  }
  if (run >= 0) emit(left(run), right(s1), y0, y1);
}

}  // namespace engine
