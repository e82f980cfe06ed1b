/*
 * Stores a mesh's geometry and checks triangle indices against the vertices present at that
 * moment, so vertices have to be set before the triangles that use them.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3>&& v) { vertices_ = std::move(v); }
void Mesh::SetVertices(const std::vector<Vec3>& v) { vertices_.assign(v.begin(), v.end()); }

bool Mesh::SetTriangles(std::vector<int> t) {
  if (t.size() % 3 != 0) {
    Log::Error("Mesh triangles must come in threes (got " + std::to_string(t.size()) + " indices)");
    return false;
  }
  // With 4 vertices the accepted indices are 0 to 3. One bad index leaves the old triangles in
  // place, since the move comes after the loop.
  for (int i : t)
    if (i < 0 || i >= static_cast<int>(vertices_.size())) {
      Log::Error("Mesh triangle index " + std::to_string(i) + " is outside the " + std::to_string(vertices_.size()) +
                 " vertices");
      return false;
    }
  triangles_ = std::move(t);
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
}

engine::Bounds Mesh::Bounds() const {
  engine::Bounds b;
  for (const Vec3& v : vertices_) b.Encapsulate(v.xy());
  return b;
}

}  // namespace engine
