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

  // Only a corner that turns the other way (or not at all) can lie in an ear: when any corner of
  // a simple outline lies in a triangle of three neighbours, one of those does too. Keeping them
  // apart makes a long outline with few such corners (a terrain's top) quick to cut up.
  std::vector<char> blocking(static_cast<std::size_t>(n), 0);
  std::vector<int> blockers;  // holds the blocking corners, and some that no longer are
  auto mark = [&](std::size_t pos) {
    const std::size_t m = ring.size();
    const int v = ring[pos];
    const bool b = Cross(poly[ring[(pos + m - 1) % m]], poly[v], poly[ring[(pos + 1) % m]]) <= 0;
    if (b && !blocking[static_cast<std::size_t>(v)]) blockers.push_back(v);
    blocking[static_cast<std::size_t>(v)] = b;
  };
  for (std::size_t k = 0; k < ring.size(); ++k) mark(k);
  // Takes the corner at ring position i out; its neighbours' turns change.
  auto remove = [&](std::size_t i) {
    blocking[static_cast<std::size_t>(ring[i])] = 0;
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    const std::size_t m = ring.size();
    if (m >= 3) {
      mark((i + m - 1) % m);
      mark(i % m);
    }
    if (blockers.size() > 64 && blockers.size() > 2 * m)
      std::erase_if(blockers, [&](int v) { return !blocking[static_cast<std::size_t>(v)]; });
  };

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
      for (std::size_t k = 0; k < blockers.size() && ear; ++k) {
        const int v = blockers[k];
        if (!blocking[static_cast<std::size_t>(v)] || v == ring[ip] || v == ring[i] || v == ring[in]) continue;
        Vec2 p = poly[v];
        if (p == a || p == b || p == c) continue;  // duplicates of the corners do not block
        if (InTriangle(p, a, b, c)) ear = false;
      }
    } else if (cr == 0) {
      // A collinear or repeated point adds no area: drop it.
      remove(i);
      if (i >= ring.size()) i = 0;
      guard = 0;
      continue;
    }
    if (ear) {
      out.push_back(ring[ip]);
      out.push_back(ring[i]);
      out.push_back(ring[in]);
      remove(i);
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
