// The F3 read-out: the means of half a second of frames, drawn over everything while shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/FrameStatsOverlay.h"
#include "tests/support/EngineTest.h"

namespace {

// Feeds hand-made frame samples to one overlay and checks its text and its presence in the shared
// overlay list, where showing twice must register it once.
class FrameStatsOverlayTest : public testsupport::EngineTest {};

TEST_F(FrameStatsOverlayTest, ShowsTheMeansOfHalfASecondOfFramesWhileShown) {
  engine::FrameStatsOverlay stats;
  stats.SetDetail("opengl, vsync off");
  auto listed = [&] {
    const auto& all = engine::Overlay::All();
    return std::count(all.begin(), all.end(), &stats);
  };
  EXPECT_EQ(listed(), 0) << "hidden until F3";
  stats.SetShown(true);
  stats.SetShown(true);
  EXPECT_EQ(listed(), 1);

  const std::string before = stats.Text();
  // Three frames add up to 0.375 s, so the text stays. The fourth reaches 0.5 s: physics averages
  // (3 × 1 + 5) / 4 = 2 ms, while draw calls show the newest count, 7.
  for (int i = 0; i < 3; ++i) stats.Add({0.125, 0.001, 0.004, 9});
  EXPECT_EQ(stats.Text(), before) << "not half a second yet";
  stats.Add({0.125, 0.005, 0.004, 7});
  EXPECT_EQ(stats.Text(), "fps 8   frame 125.0 ms   physics 2.00 ms   draw 4.00 ms   draw calls 7   opengl, vsync off");

  stats.SetShown(false);
  EXPECT_EQ(listed(), 0);
}

}  // namespace
