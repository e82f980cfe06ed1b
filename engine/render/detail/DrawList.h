#pragma once
// DrawList: collects triangles in device pixels and hands them to a device in as few calls as the
// texture changes allow.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

/// A batching buffer in front of a device. Add triangles with the current texture; a texture
/// change (or Flush) sends what was collected in one DrawTriangles call.
class DrawList {
 public:
  /// Collects for `device`; whatever is left is sent when the list goes.
  explicit DrawList(RenderDevice& device) : device_(device) {}
  ~DrawList() { Flush(); }
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  /// The device the list draws on.
  RenderDevice& Device() const { return device_; }
  /// Makes `texture` current (null: untextured), flushing the batch if it differs.
  void Use(const class Texture* texture) {
    if (texture != texture_) {
      Flush();
      texture_ = texture;
    }
  }
  /// The same, keeping the texture alive until the batch is sent (for cached textures that may
  /// be dropped from their cache before then).
  void Use(std::shared_ptr<const class Texture> texture) {
    Use(texture.get());
    held_ = std::move(texture);
  }
  /// Index the next Vertex call gets.
  int Base() const { return static_cast<int>(vertices_.size()); }
  /// Adds a vertex in device pixels.
  void Vertex(Vec2 p, Color32 c, Vec2 uv = {}) { vertices_.push_back({p.x, p.y, c, uv.x, uv.y}); }
  /// Adds a triangle of vertices added earlier (indices from Base()).
  void Triangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
  }
  /// Reserves room for `n` more vertices and `m` more indices.
  void Reserve(std::size_t n, std::size_t m) {
    // Grow geometrically: reserving the exact size each call would copy the batch every time.
    if (vertices_.size() + n > vertices_.capacity()) vertices_.reserve(std::max(vertices_.capacity() * 2, vertices_.size() + n));
    if (indices_.size() + m > indices_.capacity()) indices_.reserve(std::max(indices_.capacity() * 2, indices_.size() + m));
  }
  /// Sends the collected triangles.
  void Flush();

 private:
  RenderDevice& device_;
  const class Texture* texture_ = nullptr;
  std::shared_ptr<const class Texture> held_;
  std::vector<DeviceVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
