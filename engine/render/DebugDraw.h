#pragma once
// DebugDraw: development lines, shown only when the game runs with --debug-draw.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Lines drawn in one frame show in that frame's picture and are then forgotten. While drawing is
/// off (the default), Line does nothing and costs almost nothing.
class DebugDraw {
 public:
  /// A line segment in world units.
  struct LineRecord {
    Vec2 from, to;
    Color color;  ///< with alpha
  };
  /// Most lines kept per frame; later ones in the same frame are dropped.
  static constexpr std::size_t MAX_LINES = 100000;

  /// Draws a world line in this frame (only when enabled).
  static void Line(Vec3 from, Vec3 to, Color color);
  /// Turns drawing on (--debug-draw) or off; off forgets the lines.
  static void SetEnabled(bool enabled);
  /// Whether lines are kept and drawn.
  static bool Enabled();
  /// The lines of the current frame.
  static const std::vector<LineRecord>& Lines();
  /// Forgets this frame's lines.
  static void Clear();
};

}  // namespace engine
