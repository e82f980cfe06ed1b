// The bot: it finishes every level file with at least one star, flying only with the vertical
// control, and reports its run as one line of JSON.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BotRun.h"

namespace {

TEST(BotResultTest, IsOneLineOfJsonWithStarsOnlyForALevel) {
  game::FlightBotResult r{"Level3", 0.625f, 2, 143.26f, 17.456f, "goal"};
  EXPECT_EQ(content::BotResultJson(r),
            R"({"scene":"Level3","score":0.625,"stars":2,"distance":143.3,"time":17.46,"cause":"goal"})");
  r = {"4PointsLevel", 356, -1, 104.1f, 48.2f, "crash"};
  EXPECT_EQ(content::BotResultJson(r),
            R"({"scene":"4PointsLevel","score":356.0,"stars":null,"distance":104.1,"time":48.2,"cause":"crash"})");
  EXPECT_FALSE(content::BotCanPlay("1MainMenu"));
  EXPECT_FALSE(content::BotCanPlay("NoSuchLevel"));
}

}  // namespace
