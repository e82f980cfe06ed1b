// The session's run log as --report prints it.
#include <gtest/gtest.h>

#include "game/player/RunLog.h"

namespace {

// Checks that the log prints its runs as one JSON line in the order added, rounding 123.456 to
// 123.46, turning -0.004 into 0.0 without a minus sign, and escaping quotes and line breaks.
TEST(RunLogTest, OneLineOfJsonWithEveryRunInOrderRoundedToHundredths) {
  game::RunLog log("RunLog");
  EXPECT_EQ(log.ToJson(), R"({"runs":[]})");
  log.Add({"WorldTest", 123.456f, 11.994f, 9.005f, game::RunLog::CRASH});
  log.Add({"Level \"1\"\n", -0.004f, 0, 0, game::RunLog::QUIT});
  EXPECT_EQ(log.ToJson(),
            R"({"runs":[{"scene":"WorldTest","distance":123.46,"peakHeight":11.99,"airTime":9.01,"ending":"crash"},)"
            R"({"scene":"Level \"1\"\n","distance":0.0,"peakHeight":0.0,"airTime":0.0,"ending":"quit"}]})");
  log.Clear();
  EXPECT_TRUE(log.Runs().empty());
}

}  // namespace
