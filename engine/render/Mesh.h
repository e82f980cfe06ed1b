#pragma once
// Mesh: triangles in an object's local space (vertices, texture coordinates, vertex colours).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

/// A triangle mesh. Both faces of every triangle are drawn (winding does not matter).
class Mesh {
 public:
  /// Local positions (z is kept but not drawn).
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  void SetVertices(std::vector<Vec3>&& v);  ///< replaces the vertices (triangles are kept)
  /// Copies the vertices into the mesh's own storage: no allocation when the count is unchanged.
  void SetVertices(const std::vector<Vec3>& v);
  /// Texture coordinates, one per vertex (missing ones read as 0, 0).
  const std::vector<Vec2>& UV() const { return uv_; }
  void SetUV(std::vector<Vec2> uv) { uv_ = std::move(uv); }  ///< replaces the texture coordinates
  /// Vertex colours, one per vertex (missing ones read as white).
  const std::vector<Color>& Colors() const { return colors_; }
  void SetColors(std::vector<Color> c) { colors_ = std::move(c); }  ///< replaces the vertex colours
  /// Vertex indices, three per triangle. Rejected (logged as an error, old triangles kept) when
  /// the count is not a multiple of 3 or an index is outside the vertices.
  const std::vector<int>& Triangles() const { return triangles_; }
  bool SetTriangles(std::vector<int> t);  ///< false when rejected
  /// Removes everything.
  void Clear();
  /// Local box of the vertices.
  engine::Bounds Bounds() const;

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
};

}  // namespace engine
