// Curves: Hermite values, held ends, keys and presets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Curve.h"

namespace {

using engine::Curve;
using engine::Keyframe;

TEST(CurveTest, EvaluatesCubicHermiteBetweenKeysAndHoldsTheEnds) {
  // p(s) = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1, worked by hand for dt = 2, m0 = 1, m1 = 0.
  Curve c({{2, 4, 0, 0}, {0, 0, 1, 1}});  // given out of order
  struct Case {
    float t, expected;
  };
  for (Case k : {Case{-5, 0}, Case{0, 0}, Case{0.5f, 0.90625f}, Case{1, 2.25f}, Case{2, 4}, Case{9, 4}}) {
    SCOPED_TRACE(k.t);
    EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5);
  }
  EXPECT_EQ(c.Length(), 2);
  EXPECT_FLOAT_EQ(c.Duration(), 2);
  EXPECT_FLOAT_EQ(c[0].time, 0);

  // An infinite tangent makes a step.
  Curve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(CurveTest, AddKeyKeepsKeysInTimeOrderAndRefusesATakenTime) {
  Curve c;
  EXPECT_FLOAT_EQ(c.Evaluate(3), 0);  // empty reads 0
  EXPECT_EQ(c.AddKey(1, 7), 0);
  EXPECT_EQ(c.Length(), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 7);  // one key: its value everywhere
  EXPECT_FLOAT_EQ(c.Evaluate(5), 7);
  EXPECT_EQ(c.AddKey(0, 3), 0);
  EXPECT_EQ(c.AddKey(2, 1), 2);
  EXPECT_EQ(c.AddKey(1, 100), -1);
  EXPECT_EQ(c.Length(), 3);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 7);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);  // flat tangents: halfway is the mean
}

TEST(CurveTest, PresetsAreLinearAndEaseInOut) {
  Curve lin = Curve::Linear(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(lin.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(lin.Evaluate(0), 10);
  EXPECT_FLOAT_EQ(lin.Evaluate(4), 20);
  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6);  // 3s^2 - 2s^3
  EXPECT_FLOAT_EQ(Curve::Constant(4).Evaluate(100), 4);
}

}  // namespace
