#pragma once
// Screen: the size of the drawing surface in pixels, as the game sees it.

namespace engine {

/// The current screen (window drawable or offscreen surface). Headless runs without a device keep
/// the size last set (1280 x 720 at start), so layout and conversions still work.
class Screen {
 public:
  /// The size at start, pixels.
  static constexpr int DEFAULT_WIDTH = 1280;
  static constexpr int DEFAULT_HEIGHT = 720;

  /// Width in pixels (at least 1).
  static int Width();
  /// Height in pixels (at least 1).
  static int Height();
  /// Sets the size; the renderer calls it with its device's size every frame. Clamped to >= 1.
  static void SetSize(int width, int height);
};

}  // namespace engine
