// The bot: it finishes every level file with at least one star, flying only with the vertical
// control, and reports its run as one line of JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/levels/LevelFolder.h"
#include "content/scenes/BotRun.h"
#include "engine/core/Prefs.h"
#include "game/scenes/LoadTutorial.h"
#include "tests/support/GameTest.h"

namespace {

// The shipped level files, read without the catalogue (test names are made before any test runs).
std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (const content::LevelEntry& e : content::LevelFolder::Read(std::filesystem::path(RAGWING_SOURCE_DIR) / "assets/levels"))
    names.push_back(e.name);
  return names;
}

// The parameter is a level's name, which is both the scene the bot loads and the suffix of the
// test's name.
class BotTest : public testsupport::GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(BotTest, FinishesTheLevelWithAtLeastOneStar) {
  engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);
  content::RegisterScenes(E().Scenes());
  std::optional<game::FlightBotResult> run;
  // The callback writes into run during a later Frames call, so run has to outlive the loop below.
  // A refused start ends the test here, before the long wait.
  ASSERT_TRUE(content::StartBot(E().Scenes(), {.scene = GetParam(), .onFinished = [&](const content::BotReport& r) { run = r.run; }}));
  // At most 60 * 180 = 10800 frames of 1/60 s, three minutes of game time; a result ends the wait
  // early.
  for (int i = 0; i < 60 * 180 && !run; ++i) Frames(1, 1.0f / 60);
  ASSERT_TRUE(run.has_value()) << "the run never ended";
  EXPECT_EQ(run->cause, "goal") << content::BotResultJson({.run = *run});
  EXPECT_GE(run->stars, 1) << content::BotResultJson({.run = *run});
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the level files' names must keep to that.
INSTANTIATE_TEST_SUITE_P(EveryLevel, BotTest, testing::ValuesIn(LevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(BotResultTest, IsOneLineOfJsonWithStarsOnlyForALevelAndTheLeaderboardOnlyForTheEndlessMode) {
  // Distance is rounded to one decimal (143.26 to 143.3) and time to two (17.456 to 17.46), while
  // the score 0.625 keeps its three.
  content::BotReport r{.run = {"Level3", 0.625f, 2, 143.26f, 17.456f, "goal"}};
  EXPECT_EQ(content::BotResultJson(r),
            R"({"scene":"Level3","score":0.625,"stars":2,"distance":143.3,"time":17.46,"cause":"goal"})");
  // Minus one stars becomes null. The endless flag adds the leaderboard key, null until rows are
  // set; the level's line above lacks the key altogether.
  r = {.run = {"4PointsLevel", 356, -1, 104.1f, 48.2f, "crash"}, .endless = true};
  EXPECT_EQ(content::BotResultJson(r),
            R"({"scene":"4PointsLevel","score":356.0,"stars":null,"distance":104.1,"time":48.2,"cause":"crash",)"
            R"("leaderboard":null})");
  r.leaderboard = {{.rank = 1, .name = "Ann", .score = 600, .player = false},
                   {.rank = 2, .name = "unnamed", .score = 356, .player = true}};
  EXPECT_EQ(content::BotResultJson(r),
            R"({"scene":"4PointsLevel","score":356.0,"stars":null,"distance":104.1,"time":48.2,"cause":"crash",)"
            R"("leaderboard":[{"rank":1,"name":"Ann","score":600,"player":false},)"
            R"({"rank":2,"name":"unnamed","score":356,"player":true}]})");
  EXPECT_FALSE(content::BotCanPlay("1MainMenu"));
  EXPECT_FALSE(content::BotCanPlay("NoSuchLevel"));
}

}  // namespace
