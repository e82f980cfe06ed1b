#pragma once
// Renderer: the base of everything drawn in the world (sprites, meshes, shapes, particles).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Affine.h"
#include "engine/render/Bounds.h"

namespace engine {

class DrawList;

/// A component drawn by every camera while it is enabled on an active object. Renderers draw in
/// increasing sortingOrder, then farther (larger z) first, then in creation order.
class Renderer : public Component {
 public:
  /// Takes the next creation serial.
  Renderer();
  /// Draw order: higher is drawn later (in front).
  int sortingOrder = 0;

  /// The world axis-aligned box of what is drawn.
  virtual engine::Bounds Bounds() const = 0;

  /// Creation serial, the last tie-break of the draw order.
  std::uint64_t Serial() const { return serial_; }
  /// Every renderer that is drawn now (enabled, on an active object), unsorted.
  static const std::vector<Renderer*>& Visible();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  /// Appends the drawing to `list`; `worldToDevice` maps world units to device pixels.
  virtual void Draw(DrawList& list, const Affine2& worldToDevice) = 0;
  /// Brings what is drawn up to date before the frame asks for its bounds and outline.
  virtual void Prepare() {}
  /// For leaving out what lies behind: the outline of drawing that is opaque all over and fills
  /// it exactly, its points in the space `localToWorld` maps to the world. False when there is
  /// none (see-through, textured, or not one filled outline).
  virtual bool OpaqueOutline(std::vector<Vec2>& points, Affine2& localToWorld) {
    (void)points;
    (void)localToWorld;
    return false;
  }

  std::uint64_t serial_;
};

}  // namespace engine
