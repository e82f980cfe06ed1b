#pragma once
// Noise: smooth gradient noise for generated shapes (terrain, clouds).

namespace engine {

/// Perlin gradient noise.
class Noise {
 public:
  /// Smooth 2D Perlin noise at (x, y), mapped to 0..1 (mostly 0.15..0.85). Deterministic;
  /// repeats every 256 units along each axis. Lines of integer y vary like any other.
  static float Perlin(float x, float y);
};

}  // namespace engine
