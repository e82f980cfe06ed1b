#pragma once
// MeshRenderer: draws a Mesh at its object's pose.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

/// Draws a mesh, tinted, optionally textured. The mesh is shared: changes show at the next frame.
class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;              ///< what is drawn; nothing while null
  std::shared_ptr<const Texture> texture;  ///< sampled with the mesh's uv; null for colours only
  Color color;                             ///< multiplies the vertex colours

  engine::Bounds Bounds() const override;
  void Draw(DrawList& list, const Affine2& worldToDevice) override;
};

}  // namespace engine
