/*
 * Builds the triangle indices once at start, then only rewrites the corner positions each frame.
 * Vertices are world offsets from this object, so its rotation is put back before each refresh.
 */
#include "game/world/MyMesh.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MyMesh::OnStart() {
  origRotation = transform().Rotation();
  mesh = std::make_shared<engine::Mesh>();
  const std::size_t n = attachObjects.size();
  vertices.assign(n, {});
  uv.assign(n, {});
  triangles.clear();
  // With too few corners the triangle list stays empty, but the mesh is still made and assigned.
  if (n < 3) {
    engine::Log::Error("Please attach enough objects to create a mesh.", this);
  } else {
    const int count = static_cast<int>(n);
    // n corners make n - 2 triangles, each with three indices on two sides: 5 corners need 18.
    triangles.reserve(6 * n - 12);
    // Four corners give 0 1 2, 0 2 3; the loop below appends 3 2 0, 2 1 0.
    for (int j = 1; j <= count - 2; ++j) triangles.insert(triangles.end(), {0, j, j + 1});
    // The same fan backwards: every triangle gets a back-facing copy, last triangle first.
    const std::size_t half = triangles.size();
    for (std::size_t i = half; i-- > 0;) triangles.push_back(triangles[i]);
  }
  UpdateVertices();
  mesh->SetVertices(vertices);
  mesh->SetUV(uv);
  mesh->SetTriangles(triangles);
  auto* display = GetComponent<engine::MeshRenderer>();
  if (!display) display = &gameObject().AddComponent<engine::MeshRenderer>();
  display->mesh = mesh;
}

void MyMesh::UpdateVertices() {
  const engine::Vec3 own = transform().Position();
  // A corner whose object is gone keeps its last offset, or zero if it never had one.
  for (std::size_t i = 0; i < attachObjects.size() && i < vertices.size(); ++i)
    if (engine::GameObject* o = attachObjects[i].get()) vertices[i] = o->transform().Position() - own;
}

void MyMesh::OnFrame() {
  if (!mesh) return;
  // Any turn since start would otherwise rotate the offsets, which are taken along world axes.
  transform().SetRotation(origRotation);
  UpdateVertices();
  mesh->SetVertices(vertices);  // copies into the mesh's storage: no allocation after start
}

}  // namespace game
