/*
 * Turns sprite meshes, quads and lines into vertices and triangles of a draw list. DrawGeometry
 * and DrawQuad first choose texture and blending with Use, then read Base and add it to their own
 * indices. A line becomes a thin quad and goes through DrawQuad.
 */
#include "engine/render/detail/GeometryDraw.h"

#include <algorithm>

namespace engine {

void DrawGeometry(DrawList& list, const SpriteGeometry& g, const Texture* texture, const Affine2& m, Color tint) {
  if (g.indices.empty()) return;
  // Untextured drawing in colours that are all opaque needs no blending.
  const bool opaque =
      !texture && tint.a >= 1 && std::all_of(g.colors.begin(), g.colors.end(), [](const Color& c) { return c.a >= 1; });
  list.Use(texture, opaque ? Blend::Opaque : Blend::Alpha);
  list.Reserve(g.positions.size(), g.indices.size());
  const int base = list.Base();
  const bool hasUv = g.uvs.size() == g.positions.size();
  const bool plainTint = tint == Color{};
  Color32 flat = Color32::From(tint);
  for (std::size_t i = 0; i < g.positions.size(); ++i) {
    const Color& vc = g.colors[i];
    // Color{} acts as the neutral factor, so when either side equals it the multiplication is
    // skipped; the tint alone is converted just once, above the loop.
    Color32 c = vc == Color{} ? flat : plainTint ? Color32::From(vc) : Color32::From(Multiply(vc, tint));
    list.Vertex(m.Apply(g.positions[i]), c, hasUv ? g.uvs[i] : Vec2{});
  }
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3)
    list.Triangle(base + g.indices[i], base + g.indices[i + 1], base + g.indices[i + 2]);
}

// The triangles share the diagonal a-c, so the corners must come in order around the outline.
void DrawQuad(DrawList& list, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color32 color) {
  list.Use(nullptr, color.a == 255 ? Blend::Opaque : Blend::Alpha);
  int base = list.Base();
  list.Vertex(a, color);
  list.Vertex(b, color);
  list.Vertex(c, color);
  list.Vertex(d, color);
  list.Triangle(base, base + 1, base + 2);
  list.Triangle(base, base + 2, base + 3);
}

void DrawLine(DrawList& list, Vec2 a, Vec2 b, float width, Color32 color) {
  Vec2 dir = (b - a).Normalized();
  if (dir == Vec2{}) dir = {1, 0};
  // Half the width to either side: direction (1, 0) and width 4 give (0, 2).
  Vec2 n{-dir.y * width * 0.5f, dir.x * width * 0.5f};
  DrawQuad(list, a - n, b - n, b + n, a + n, color);
}

}  // namespace engine
