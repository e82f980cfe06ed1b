/*
 * Turns a sprite definition into triangles. Create first corrects the definition, then
 * triangulates a polygon, builds the world geometry around the pivot, and from that derives the
 * opacity flag and the filled outline; each step reads results of the ones before. Build can lay
 * the same picture on another rectangle later, and relies on the corrected definition: positive
 * sizes, at least one gradient stop, a texture for texture sprites.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Triangulate.h"

namespace engine {
namespace {

// Segments per quarter turn. The automatic count grows with the square root of the radius in
// pixels, which keeps the gap between chord and arc roughly constant until the cap of 16. A radius
// of 50 pixels gives sqrt(50) * 1.5 = 10.6, rounded up to 11.
int AutoSegments(float radiusUnits, float unitsPerPixel, int perQuarter) {
  if (perQuarter > 0) return std::clamp(perQuarter, 1, 64);
  float px = unitsPerPixel > 0 ? radiusUnits / unitsPerPixel : radiusUnits;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(px, 1.0f)) * 1.5f)), 3, 16);
}

// Adds one triangle per ring edge, all sharing the centre vertex; the modulo joins the last ring
// point to the first. It suits rings whose every edge can be seen from the centre, as with the
// convex ones built here.
void Fan(SpriteGeometry& g, Vec2 centre, const std::vector<Vec2>& ring) {
  int c = static_cast<int>(g.positions.size());
  g.positions.push_back(centre);
  for (Vec2 p : ring) g.positions.push_back(p);
  int n = static_cast<int>(ring.size());
  for (int i = 0; i < n; ++i) {
    g.indices.push_back(c);
    g.indices.push_back(c + 1 + i);
    g.indices.push_back(c + 1 + (i + 1) % n);
  }
}

// Outline of a rectangle with rounded corners, counter-clockwise from the bottom-right corner.
std::vector<Vec2> RoundedOutline(Vec2 min, Vec2 size, float r, int seg) {
  std::vector<Vec2> ring;
  Vec2 max = min + size;
  r = std::min({r, size.x * 0.5f, size.y * 0.5f});
  if (r <= 0) return {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 centres[4] = {{max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int q = 0; q < 4; ++q) {
    float start = -PI * 0.5f + q * PI * 0.5f;
    // Both ends of each quarter arc are included, and the straight sides are simply the gaps
    // between arcs. With seg = 8 the ring has 4 * 9 = 36 points.
    for (int i = 0; i <= seg; ++i) {
      float a = start + (PI * 0.5f) * i / seg;
      ring.push_back(centres[q] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
  return ring;
}

}  // namespace

// For polygons this reads the world geometry, so it must run after Build has filled it. An empty
// result means the sprite cannot hide what lies behind it.
std::vector<Vec2> Sprite::FilledOutline(const Sprite& s, Vec2 min, Vec2 size) {
  const Vec2 max = min + size;
  switch (s.def_.kind) {
    case SpriteKind::Rect:
    case SpriteKind::Gradient: return {min, {max.x, min.y}, max, {min.x, max.y}};
    case SpriteKind::Polygon: {
      // Only when the triangles fill the outline exactly (a crossing outline is fanned instead).
      if (!FillsExactly(s.world_.positions, s.world_.indices)) return {};
      return s.world_.positions;
    }
    default: return {};
  }
}

Sprite::Sprite(SpriteDef def) : def_(std::move(def)) {}

std::shared_ptr<const Sprite> Sprite::Create(SpriteDef def) {
  auto warn = [&](const char* why) { Log::Warning("Sprite \"" + def.name + "\": " + why); };
  if (def.kind == SpriteKind::Texture) {
    if (!def.texture) {
      warn("no texture; drawn as a rect");
      def.kind = SpriteKind::Rect;
    } else {
      int tw = def.texture->Width(), th = def.texture->Height();
      if (def.texW <= 0 || def.texH <= 0) {
        def.texX = def.texY = 0;
        def.texW = tw;
        def.texH = th;
      }
      def.texX = std::clamp(def.texX, 0, tw - 1);
      def.texY = std::clamp(def.texY, 0, th - 1);
      // The corner is clamped first because the room left depends on it: in a texture 64 wide,
      // texX = 60 and texW = 10 leave a width of 4.
      def.texW = std::clamp(def.texW, 1, tw - def.texX);
      def.texH = std::clamp(def.texH, 1, th - def.texY);
      def.size = {float(def.texW), float(def.texH)};
    }
  }
  // Written as a negated comparison so that NaN fails too; infinity needs the separate test.
  if (!(def.size.x > 0) || !(def.size.y > 0) || !std::isfinite(def.size.x) || !std::isfinite(def.size.y)) {
    warn("size must be positive; using 1 x 1");
    def.size = {1, 1};
  }
  if (!(def.pixelsPerUnit > 0) || !std::isfinite(def.pixelsPerUnit)) {
    warn("pixelsPerUnit must be positive; using 100");
    def.pixelsPerUnit = 100;
  }
  if (def.kind == SpriteKind::Polygon && def.points.size() < 3) {
    warn("a polygon needs at least 3 points; drawn as a rect");
    def.kind = SpriteKind::Rect;
  }
  if (def.kind == SpriteKind::Gradient) {
    // Build reads the first and last stop without checking, so the list must not be empty.
    if (def.stops.empty()) def.stops.push_back({0, Color{}});
    for (auto& s : def.stops) s.position = Mathf::Clamp01(s.position);
    // The sort is stable so that two stops at the same position keep their given order, which
    // makes a hard colour edge there.
    std::stable_sort(def.stops.begin(), def.stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
  }
  std::shared_ptr<Sprite> s(new Sprite(std::move(def)));
  // Done once, before Build, which reuses these indices for whatever rectangle it is given.
  if (s->def_.kind == SpriteKind::Polygon) s->polygonIndices_ = Triangulate(s->def_.points);
  Vec2 world = s->WorldSize();
  // Puts the pivot at the origin: 200 x 100 pixels at 100 per unit with a centred pivot start at
  // (-1, -0.5).
  const Vec2 min{-s->def_.pivot.x * world.x, -s->def_.pivot.y * world.y};
  s->world_ = s->Build(min, world, 1.0f / s->def_.pixelsPerUnit);
  // Texture sprites never count as opaque, because the alpha of their pixels is not examined here.
  s->opaque_ = s->def_.kind != SpriteKind::Texture &&
               std::all_of(s->world_.colors.begin(), s->world_.colors.end(), [](const Color& c) { return c.a >= 1; });
  s->outline_ = FilledOutline(*s, min, world);
  return s;
}

std::shared_ptr<const Sprite> Sprite::Rect(Vec2 sizePx, float pixelsPerUnit) {
  SpriteDef d;
  d.size = sizePx;
  d.pixelsPerUnit = pixelsPerUnit;
  return Create(std::move(d));
}

std::shared_ptr<const Sprite> Sprite::Circle(float diameterPx, float pixelsPerUnit) {
  SpriteDef d;
  d.kind = SpriteKind::Circle;
  d.size = {diameterPx, diameterPx};
  d.pixelsPerUnit = pixelsPerUnit;
  return Create(std::move(d));
}

SpriteGeometry Sprite::Build(Vec2 min, Vec2 size, float upp) const {
  SpriteGeometry g;
  Vec2 max = min + size;
  auto quad = [&](Vec2 a, Vec2 b, Color ca, Color cb, bool vertical) {
    // a = lower-left, b = upper-right; colour ca at the start of the direction, cb at its end.
    int base = static_cast<int>(g.positions.size());
    g.positions.insert(g.positions.end(), {a, {b.x, a.y}, b, {a.x, b.y}});
    // Positions run lower-left, lower-right, upper-right, upper-left, so the colour order decides
    // which pair of corners shares a colour.
    if (vertical)
      g.colors.insert(g.colors.end(), {ca, ca, cb, cb});
    else
      g.colors.insert(g.colors.end(), {ca, cb, cb, ca});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };

  switch (def_.kind) {
    case SpriteKind::Rect:
      quad(min, max, Color{}, Color{}, true);
      break;
    case SpriteKind::Texture: {
      quad(min, max, Color{}, Color{}, true);
      float tw = static_cast<float>(def_.texture->Width()), th = static_cast<float>(def_.texture->Height());
      float u0 = def_.texX / tw, u1 = (def_.texX + def_.texW) / tw;
      float v0 = def_.texY / th, v1 = (def_.texY + def_.texH) / th;
      // Texture rows grow downwards: the bottom of the quad takes the bottom of the sub-rectangle.
      g.uvs = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      break;
    }
    case SpriteKind::RoundedRect:
    case SpriteKind::Capsule: {
      float r = def_.kind == SpriteKind::Capsule ? std::min(size.x, size.y) * 0.5f : def_.cornerRadius * upp;
      // Limited before the segment count is chosen, so the detail matches the radius really drawn:
      // a corner radius of 80 on 100 x 40 pixels becomes 20 and gets 7 segments.
      r = std::min({r, size.x * 0.5f, size.y * 0.5f});
      int seg = AutoSegments(r, upp, def_.segments);
      Fan(g, (min + max) * 0.5f, RoundedOutline(min, size, r, seg));
      break;
    }
    case SpriteKind::Circle: {
      float rMax = std::max(size.x, size.y) * 0.5f;
      // A given count covers the whole circle, while the automatic one is per quarter and so is
      // multiplied by 4: a 100 pixel disc gets 44.
      int seg = def_.segments > 0 ? std::clamp(def_.segments, 3, 256) : AutoSegments(rMax, upp, 0) * 4;
      std::vector<Vec2> ring;
      Vec2 c = (min + max) * 0.5f;
      for (int i = 0; i < seg; ++i) {
        float a = 2 * PI * i / seg;
        ring.push_back(c + Vec2{std::cos(a) * size.x * 0.5f, std::sin(a) * size.y * 0.5f});
      }
      Fan(g, c, ring);
      break;
    }
    case SpriteKind::Polygon: {
      // Scales outline pixels to the target rectangle, separately on each axis.
      Vec2 k{size.x / def_.size.x, size.y / def_.size.y};
      for (Vec2 p : def_.points) g.positions.push_back(min + Vec2{p.x * k.x, p.y * k.y});
      g.indices = polygonIndices_;
      break;
    }
    case SpriteKind::Gradient: {
      bool vertical = def_.direction == GradientDirection::Vertical;
      auto at = [&](float t) { return vertical ? min.y + size.y * t : min.x + size.x * t; };
      auto band = [&](float t0, float t1, Color c0, Color c1) {
        if (t1 <= t0) return;
        if (vertical)
          quad({min.x, at(t0)}, {max.x, at(t1)}, c0, c1, true);
        else
          quad({at(t0), min.y}, {at(t1), max.y}, c0, c1, false);
      };
      const auto& st = def_.stops;
      // The end colours extend flat to the edges. Stops at 0.25 and 0.75 make three bands; stops
      // at 0 and 1 make one, as empty bands are skipped.
      band(0, st.front().position, st.front().color, st.front().color);
      for (std::size_t i = 0; i + 1 < st.size(); ++i) band(st[i].position, st[i + 1].position, st[i].color, st[i + 1].color);
      band(st.back().position, 1, st.back().color, st.back().color);
      break;
    }
  }
  // Shapes that set no colours get the default one for each vertex, keeping colours and positions
  // parallel.
  if (g.colors.size() != g.positions.size()) g.colors.assign(g.positions.size(), Color{});
  return g;
}

}  // namespace engine
