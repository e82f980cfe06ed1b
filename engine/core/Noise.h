#pragma once
// Noise: smooth gradient noise for generated shapes (terrain, clouds).

namespace engine {

/// Perlin gradient noise.
class Noise {
 public:
  /// 2D Perlin noise at (x, y), mapped to 0..1 (0.5 on every integer lattice point). Smooth and
  /// deterministic; repeats every 256 units along each axis.
  static float Perlin(float x, float y);
};

}  // namespace engine
