#include "engine/render/detail/Triangulate.h"

#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise a, b, c; points on the edges count as inside so touching vertices block ears.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float SignedArea2(std::span<const Vec2> poly) {
  float area = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

float TrianglesArea2(std::span<const Vec2> points, std::span<const int> indices) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 p = points[indices[i]], q = points[indices[i + 1]], r = points[indices[i + 2]];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
  }
  return a;
}

bool FillsExactly(std::span<const Vec2> polygon, std::span<const int> indices) {
  const float outline = std::abs(SignedArea2(polygon));
  return outline > 0 && std::abs(TrianglesArea2(polygon, indices) - outline) <= 1e-4f * outline;
}

std::vector<int> Triangulate(std::span<const Vec2> poly) {
  std::vector<int> out;
  const int n = static_cast<int>(poly.size());
  if (n < 3) return out;
  // Work on a counter-clockwise ring of indices.
  std::vector<int> ring(n);
  bool ccw = SignedArea2(poly) >= 0;
  for (int i = 0; i < n; ++i) ring[i] = ccw ? i : n - 1 - i;
  out.reserve(static_cast<std::size_t>(n - 2) * 3);

  int guard = 0;
  std::size_t i = 0;
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    if (guard > static_cast<int>(m)) {
      // No ear found in a whole pass: the outline crosses itself. Fan the rest.
      for (std::size_t k = 1; k + 1 < m; ++k) {
        out.push_back(ring[0]);
        out.push_back(ring[k]);
        out.push_back(ring[k + 1]);
      }
      return out;
    }
    std::size_t ip = (i + m - 1) % m, in = (i + 1) % m;
    Vec2 a = poly[ring[ip]], b = poly[ring[i]], c = poly[ring[in]];
    float cr = Cross(a, b, c);
    bool ear = cr > 0;
    if (ear) {
      for (std::size_t k = 0; k < m && ear; ++k) {
        if (k == ip || k == i || k == in) continue;
        Vec2 p = poly[ring[k]];
        if (p == a || p == b || p == c) continue;  // duplicates of the corners do not block
        if (InTriangle(p, a, b, c)) ear = false;
      }
    } else if (cr == 0) {
      // A collinear or repeated point adds no area: drop it.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      if (i >= ring.size()) i = 0;
      guard = 0;
      continue;
    }
    if (ear) {
      out.push_back(ring[ip]);
      out.push_back(ring[i]);
      out.push_back(ring[in]);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      if (i >= ring.size()) i = 0;
      guard = 0;
    } else {
      i = (i + 1) % m;
      ++guard;
    }
  }
  if (Cross(poly[ring[0]], poly[ring[1]], poly[ring[2]]) != 0) {
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    out.push_back(ring[2]);
  }
  return out;
}

}  // namespace engine
