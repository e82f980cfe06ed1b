#pragma once
// SceneRenderer: draws the current frame of every loaded scene onto a device.
#include "engine/core/Math.h"

namespace engine {

class RenderDevice;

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
};

}  // namespace engine
