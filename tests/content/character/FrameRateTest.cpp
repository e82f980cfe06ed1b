// The same flight at any frame rate: the character's sandbox flown with the same input at 30, 60,
// 90 and 144 frames per second lands within a few percent of each other, with no input and with
// Up held from the jump on (the hold buttons' ramp, frame by frame, is ControlsTest's).
#include <gtest/gtest.h>

#include <functional>

#include "tests/content/character/FlightRuns.h"

namespace {

TEST(FrameRateTest, TheSameInputFliesTheSameAt30_60_90And144Fps) {
  struct Input {
    const char* name;
    std::function<float(double)> vertical;
  } inputs[] = {{"no input", nullptr}, {"Up held", [](double t) { return t >= 1.0 ? 1.0f : 0.0f; }}};
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    const game::RunRecord at60 = flights::Fly({.fps = 60, .vertical = in.vertical}).run;
    ASSERT_EQ(at60.ending, game::RunLog::CRASH);
    ASSERT_GT(at60.distance, 20);
    for (int fps : {30, 90, 144}) {
      SCOPED_TRACE(testing::Message() << fps << " fps");
      const game::RunRecord run = flights::Fly({.fps = fps, .vertical = in.vertical}).run;
      EXPECT_NEAR(run.distance, at60.distance, 0.05f * at60.distance);
      EXPECT_NEAR(run.airTime, at60.airTime, 0.05f * at60.airTime);
    }
  }
}

}  // namespace
