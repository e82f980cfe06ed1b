/*
 * Places the mesh's vertices with the object's world matrix: alone for the world box, and with the
 * view applied on top for drawing. Draw picks one blend mode for the whole mesh, then appends all
 * vertices followed by the triangles that index them.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {

engine::Bounds MeshRenderer::Bounds() const {
  engine::Bounds b;
  if (!mesh) return b;
  Affine2 m = WorldMatrix(transform());
  for (const Vec3& v : mesh->Vertices()) b.Encapsulate(m.Apply(v.xy()));
  return b;
}

void MeshRenderer::Draw(DrawList& list, const Affine2& worldToDevice) {
  if (!mesh || mesh->Triangles().empty()) return;
  const auto& verts = mesh->Vertices();
  const auto& uv = mesh->UV();
  const auto& colors = mesh->Colors();
  const auto& tris = mesh->Triangles();
  Affine2 m = worldToDevice * WorldMatrix(transform());
  // A texture forces alpha blending because its texels are not examined here. Vertices without a
  // colour need no check, as they take the tint alone.
  const bool opaque =
      !texture && color.a >= 1 && std::all_of(colors.begin(), colors.end(), [](const Color& c) { return c.a >= 1; });
  list.Use(texture.get(), opaque ? Blend::Opaque : Blend::Alpha);
  list.Reserve(verts.size(), tris.size());
  // Read before the first vertex is added, so base + k is this mesh's vertex k in the batch.
  const int base = list.Base();
  const int n = static_cast<int>(verts.size());
  for (int i = 0; i < n; ++i) {
    Color c = i < static_cast<int>(colors.size()) ? Multiply(colors[i], color) : color;
    list.Vertex(m.Apply(verts[i].xy()), Color32::From(c), i < static_cast<int>(uv.size()) ? uv[i] : Vec2{});
  }
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    // The vertices may have shrunk since the triangles were set.
    if (tris[i] >= n || tris[i + 1] >= n || tris[i + 2] >= n) continue;
    list.Triangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
  }
}

}  // namespace engine
