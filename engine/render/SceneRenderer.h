#pragma once
// SceneRenderer: draws the current frame of every loaded scene onto a device.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Affine2;
class DrawList;
class RenderDevice;
class Renderer;

/// What the last Render drew.
struct RenderStats {
  int renderers = 0;   ///< world renderers drawn (all cameras)
  int cameras = 0;     ///< cameras drawn
  int overlays = 0;    ///< canvases drawn
  int drawCalls = 0;   ///< device calls
};

/// Composes a frame: each camera in depth order (cleared with its background, then every world
/// renderer in draw order), development lines when DebugDraw is on, then the screen overlays.
/// The app calls it after Engine::Frame and then presents the device.
class SceneRenderer {
 public:
  /// Draws the frame; Screen takes the device's size first.
  static RenderStats Render(RenderDevice& device);
  /// The colour shown when there is no camera.
  static constexpr Color NO_CAMERA_COLOR{0.08f, 0.09f, 0.12f, 1};

 private:
  /// A renderer with its place in the draw order.
  struct Sorted {
    int order;
    float z;
    std::uint64_t serial;
    Renderer* renderer;
  };
  /// One camera's renderers: those off the screen are left out, and large ones leave out what
  /// opaque ones drawn after them cover.
  static void DrawCamera(DrawList& list, const Affine2& view, const std::vector<Sorted>& order, RenderStats& stats);
};

}  // namespace engine
