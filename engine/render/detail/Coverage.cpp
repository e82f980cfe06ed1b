#include "engine/render/detail/Coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// How far beside a corner or a strip's edge the lines are sampled, pixels.
constexpr float EPS = 0.01f;

}  // namespace

Coverage::Coverage(int width) : width_(static_cast<float>(std::max(width, 1))) {
  top_.fill(INF);
  bottom_.fill(-INF);
}

int Coverage::StripAt(float x) const {
  if (!(x > 0)) return 0;  // NaN too
  int s = std::clamp(static_cast<int>(x * STRIPS / width_), 0, STRIPS - 1);
  while (s > 0 && x < StripLeft(s)) --s;
  while (s + 1 < STRIPS && x >= StripLeft(s + 1)) ++s;
  return s;
}

void Coverage::Extent(float& top, float& bottom) const {
  top = INF;
  bottom = -INF;
  for (int s = 0; s < STRIPS; ++s)
    if (top_[s] < bottom_[s]) {
      top = std::min(top, top_[s]);
      bottom = std::max(bottom, bottom_[s]);
    }
}

void Coverage::Join(int s, float top, float bottom) {
  empty_ = false;
  float& t = top_[s];
  float& b = bottom_[s];
  if (t >= b || (top <= b && bottom >= t)) {
    t = std::min(t, top);
    b = std::max(b, bottom);
  } else if (bottom - top > b - t) {
    t = top;
    b = bottom;
  }
}

void Coverage::AddOutline(std::span<const Vec2> pts) {
  const std::size_t n = pts.size();
  if (n < 3) return;
  float minX = INF, maxX = -INF;
  for (Vec2 p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Vertical lines to cross the outline on: just inside each strip's edges, and on and beside
  // every corner (a side that stands upright changes the crossing at once). Between two of them
  // the outline's edges run straight, so the span every line of a strip crosses ends on them.
  std::vector<float> xs;
  xs.reserve(2 * STRIPS + 3 * n);
  for (int s = 0; s < STRIPS; ++s) {
    const float xa = StripLeft(s), xb = StripLeft(s + 1);
    if (xa < minX || xb > maxX) continue;  // not spanned whole
    xs.push_back(xa + EPS);
    xs.push_back(xb - EPS);
  }
  if (xs.empty()) return;
  for (Vec2 p : pts)
    for (float x : {p.x - EPS, p.x, p.x + EPS})
      if (x > 0 && x < width_) xs.push_back(x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  struct Crossing {
    int count = 0;
    float top = INF, bottom = -INF;
  };
  std::vector<Crossing> crossing(xs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    if (p.x == q.x) continue;
    const Vec2 l = p.x < q.x ? p : q, r = p.x < q.x ? q : p;
    // Each edge holds its left end and not its right one, so a corner is crossed once.
    auto first = std::lower_bound(xs.begin(), xs.end(), l.x);
    auto last = std::lower_bound(first, xs.end(), r.x);
    const float slope = (r.y - l.y) / (r.x - l.x);
    for (auto it = first; it != last; ++it) {
      Crossing& c = crossing[static_cast<std::size_t>(it - xs.begin())];
      const float y = l.y + (*it - l.x) * slope;
      ++c.count;
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
    }
  }
  for (int s = 0; s < STRIPS; ++s) {
    const float xa = StripLeft(s), xb = StripLeft(s + 1);
    if (xa < minX || xb > maxX) continue;
    auto first = std::lower_bound(xs.begin(), xs.end(), xa + EPS);
    auto last = std::upper_bound(first, xs.end(), xb - EPS);
    float top = -INF, bottom = INF;
    bool single = first != last;
    for (auto it = first; it != last && single; ++it) {
      const Crossing& c = crossing[static_cast<std::size_t>(it - xs.begin())];
      single = c.count == 2;
      top = std::max(top, c.top);
      bottom = std::min(bottom, c.bottom);
    }
    // Whole rows: a cut on a row boundary lands where the rasterizer puts it (it fills the
    // upright rectangles a cut makes as whole-pixel rectangles).
    top = std::ceil(top + MARGIN);
    bottom = std::floor(bottom - MARGIN);
    if (single && bottom > top) Join(s, top, bottom);
  }
}

}  // namespace engine
