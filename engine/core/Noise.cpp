#include "engine/core/Noise.h"

#include <algorithm>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine {

float Noise::Perlin(float x, float y) {
  // A slice of stb's 3D noise off the lattice planes: on a plane of integer y and z some cells
  // have gradients with no x part, and the noise goes flat along whole units of x there.
  constexpr float Y_SHIFT = 0.318f, Z_SLICE = 0.687f;
  float v = stb_perlin_noise3(x, y + Y_SHIFT, Z_SLICE, 0, 0, 0);
  return std::clamp(0.5f + 0.5f * v, 0.0f, 1.0f);
}

}  // namespace engine
