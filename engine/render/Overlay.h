#pragma once
// Overlay: something drawn over every camera's picture (screen-space user interface).
#include <vector>

namespace engine {

class DrawList;

/// Implemented by screen overlays (canvases). Register while shown; drawn in increasing order.
class Overlay {
 public:
  virtual ~Overlay() = default;
  /// Draw order among overlays: higher is drawn later (in front).
  virtual int OverlayOrder() const = 0;
  /// Draws onto a surface of `width` x `height` pixels.
  virtual void DrawOverlay(DrawList& list, int width, int height) = 0;

  /// Adds an overlay to the frame (once); Unregister removes it. Call Unregister before it dies.
  static void Register(Overlay& overlay);
  static void Unregister(Overlay& overlay);
  /// The registered overlays in registration order.
  static const std::vector<Overlay*>& All();
};

}  // namespace engine
