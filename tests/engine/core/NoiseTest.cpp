// Perlin noise: about 0..1, 0.5 on the lattice, smooth and the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Noise.h"

namespace {

TEST(Noise, PerlinStaysInZeroToOneIsHalfOnTheLatticeAndIsSmooth) {
  float lo = 1, hi = 0, biggestStep = 0;
  float prev = engine::Noise::Perlin(0, 0);
  for (int i = 1; i <= 20000; ++i) {
    float x = i * 0.01f;
    float v = engine::Noise::Perlin(x, 0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    biggestStep = std::max(biggestStep, std::abs(v - prev));
    prev = v;
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.3f);  // it really varies
  EXPECT_GT(hi, 0.7f);
  EXPECT_LT(biggestStep, 0.05f);  // no jumps between close samples
  for (int k = -3; k <= 3; ++k) EXPECT_FLOAT_EQ(engine::Noise::Perlin(float(k), 0), 0.5f) << k;
  EXPECT_EQ(engine::Noise::Perlin(1.37f, 0.25f), engine::Noise::Perlin(1.37f, 0.25f));
  EXPECT_NE(engine::Noise::Perlin(1.37f, 0), engine::Noise::Perlin(1.37f, 0.5f));
}

}  // namespace
