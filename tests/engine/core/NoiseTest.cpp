// Perlin noise: about 0..1, smooth, never flat for a whole unit, and the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Noise.h"

namespace {

TEST(Noise, PerlinStaysInZeroToOneIsSmoothAndNeverGoesFlat) {
  float lo = 1, hi = 0, biggestStep = 0, flattestUnit = 1;
  for (float y : {0.0f, 1.0f, 7.5f}) {
    float prev = engine::Noise::Perlin(0, y);
    for (int unit = 0; unit < 256; ++unit) {
      float unitLo = 1, unitHi = 0;
      for (int i = 1; i <= 20; ++i) {
        float v = engine::Noise::Perlin(unit + i / 20.0f, y);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        unitLo = std::min(unitLo, v);
        unitHi = std::max(unitHi, v);
        biggestStep = std::max(biggestStep, std::abs(v - prev));
        prev = v;
      }
      if (y == 0) flattestUnit = std::min(flattestUnit, unitHi - unitLo);
    }
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.25f);  // it really varies
  EXPECT_GT(hi, 0.75f);
  EXPECT_LT(biggestStep, 0.1f);     // no jumps between close samples
  EXPECT_GT(flattestUnit, 0.02f);   // no dead stretches along the line the terrain samples
  EXPECT_EQ(engine::Noise::Perlin(1.37f, 0.25f), engine::Noise::Perlin(1.37f, 0.25f));
  EXPECT_NE(engine::Noise::Perlin(1.37f, 0), engine::Noise::Perlin(1.37f, 0.5f));
  EXPECT_FLOAT_EQ(engine::Noise::Perlin(3.25f, 0), engine::Noise::Perlin(3.25f + 256, 0));
}

}  // namespace
