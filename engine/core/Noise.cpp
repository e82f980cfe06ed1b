#include "engine/core/Noise.h"

#include <algorithm>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine {

float Noise::Perlin(float x, float y) {
  // stb's noise runs about -1..1; a 2D slice stays well inside it, the clamp only guards the ends.
  float v = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
  return std::clamp(0.5f + 0.5f * v, 0.0f, 1.0f);
}

}  // namespace engine
