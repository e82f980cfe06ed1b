#pragma once
// DrawList: collects triangles in device pixels and hands them to a device in as few calls as the
// changes of texture and blending allow. While a renderer is hidden in part by opaque ones in
// front of it, its triangles are cut down to what shows.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class Coverage;

/// A batching buffer in front of a device. Add triangles with the current texture and blending;
/// a change of either (or Flush) sends what was collected in one DrawTriangles call.
class DrawList {
 public:
  /// Collects for `device`; whatever is left is sent when the list goes.
  explicit DrawList(RenderDevice& device) : device_(device) {}
  ~DrawList() { Flush(); }
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  /// The device the list draws on.
  RenderDevice& Device() const { return device_; }
  /// Makes `texture` (null: untextured) and `blend` current, flushing the batch if either differs.
  void Use(const class Texture* texture, Blend blend = Blend::Alpha) {
    if (texture != texture_ || blend != blend_) {
      Flush();
      texture_ = texture;
      blend_ = blend;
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
  /// Adds a triangle of vertices added earlier (indices from Base()); cut down to what shows
  /// while a coverage is set.
  void Triangle(int i0, int i1, int i2) {
    if (hidden_) return Cut(i0, i1, i2);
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
  /// Triangles added from now on leave out what `hidden` covers (opaque drawing that comes
  /// later); null draws them whole. The coverage must outlive its use.
  void SetHidden(const Coverage* hidden);
  /// Sends the collected triangles.
  void Flush();

 private:
  void Cut(int i0, int i1, int i2);

  RenderDevice& device_;
  const class Texture* texture_ = nullptr;
  Blend blend_ = Blend::Alpha;
  std::shared_ptr<const class Texture> held_;
  std::vector<DeviceVertex> vertices_;
  std::vector<int> indices_;
  const Coverage* hidden_ = nullptr;
  float hiddenTop_ = 0, hiddenBottom_ = 0;  // the rows every covered span of `hidden_` lies between
};

}  // namespace engine
