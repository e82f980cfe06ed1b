/*
 * Cuts triangle meshes at a half-plane and joins meshes. Clipping takes each triangle alone: its
 * edges are walked into a small polygon, which is fanned back into triangles, so the result shares
 * no vertices between source triangles. Texture coordinates count as present when there are as
 * many as positions.
 */
#include "engine/render/detail/GeometryClip.h"

namespace engine {
namespace {
struct V {
  Vec2 p;
  Color c;
  Vec2 uv;
};
V Lerp(const V& a, const V& b, float t) {
  return {a.p + (b.p - a.p) * t, Color::Lerp(a.c, b.c, t), a.uv + (b.uv - a.uv) * t};
}
}  // namespace

SpriteGeometry ClipToHalfPlane(const SpriteGeometry& g, Vec2 n, float offset) {
  SpriteGeometry out;
  const bool hasUv = g.uvs.size() == g.positions.size();
  auto vert = [&](int i) { return V{g.positions[i], g.colors[i], hasUv ? g.uvs[i] : Vec2{}}; };
  for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    V in[3] = {vert(g.indices[t]), vert(g.indices[t + 1]), vert(g.indices[t + 2])};
    // One straight cut leaves a triangle with at most four corners.
    V poly[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      const V& a = in[i];
      const V& b = in[(i + 1) % 3];
      float da = Vec2::Dot(n, a.p) - offset, db = Vec2::Dot(n, b.p) - offset;
      if (da <= 0) poly[count++] = a;
      // Strictly opposite signs keep the divisor from being zero and a corner on the line from
      // being added twice. With da = -1 and db = 3, t is -1 / -4 = 0.25.
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) poly[count++] = Lerp(a, b, da / (da - db));
    }
    if (count < 3) continue;
    int base = static_cast<int>(out.positions.size());
    for (int i = 0; i < count; ++i) {
      out.positions.push_back(poly[i].p);
      out.colors.push_back(poly[i].c);
      if (hasUv) out.uvs.push_back(poly[i].uv);
    }
    for (int i = 1; i + 1 < count; ++i) out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
  }
  return out;
}

void AppendGeometry(SpriteGeometry& g, const SpriteGeometry& more) {
  int base = static_cast<int>(g.positions.size());
  // Worked out before the inserts below change the position count.
  bool uv = g.uvs.size() == g.positions.size() && more.uvs.size() == more.positions.size();
  g.positions.insert(g.positions.end(), more.positions.begin(), more.positions.end());
  g.colors.insert(g.colors.end(), more.colors.begin(), more.colors.end());
  if (uv)
    g.uvs.insert(g.uvs.end(), more.uvs.begin(), more.uvs.end());
  else
    g.uvs.clear();
  for (int i : more.indices) g.indices.push_back(base + i);
}

}  // namespace engine
