#pragma once
// MyMesh: a double-sided triangle fan whose corners follow other objects, refreshed each frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace game {

class MyMesh : public engine::Component {
 public:
  /// The corners of the fan, in order (content-set).
  std::vector<engine::Ref<engine::GameObject>> attachObjects = std::vector<engine::Ref<engine::GameObject>>(3);
  /// One per attached object: its position relative to this object (made on start).
  std::vector<engine::Vec3> vertices;
  /// The mesh shown by the object's MeshRenderer (made on start).
  std::shared_ptr<engine::Mesh> mesh;
  /// One per attached object, left at (0, 0).
  std::vector<engine::Vec2> uv;
  /// Vertex indices, three per triangle: the fan, then its back-facing copy.
  std::vector<int> triangles;
  /// The object's rotation at start, degrees.
  float origRotation = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  void UpdateVertices();
};

}  // namespace game
