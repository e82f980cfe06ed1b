// The endless leaderboard as two players meet it, each the bot of a device of its own: one after
// the other they play against one ragwing-server under the names they chose, and the second's end
// panel ranks both by score; the first player cannot take another name for 90 days, and without
// the server a bot plays offline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/game/online/ServerProcess.h"
#include "tests/support/EngineTest.h"

namespace {

class BotLeaderboardTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  onlinetest::ServerProcess server;
  apptest::GameProcess game{dir.Path()};

  // The bot of device `device` plays the endless mode under `name`; the exit status.
  int Bot(const std::string& device, const std::string& name, int seed) {
    return game.Run("--headless --dt 0.016667 --bot --scene 4PointsLevel --seed " + std::to_string(seed) +
                    " --services " + server.Url() + " --bot-name " + name + " --data-dir '" + (dir.Path() / device).string() +
                    "'");
  }
  std::string OutText() const { return game.Out(); }
  std::string ErrText() const { return game.Err(); }
  nlohmann::json Report() const { return nlohmann::json::parse(OutText(), nullptr, false); }
  // Plays until a run scores (a run without points hands nothing in), on other hills each time;
  // the report of the last run.
  nlohmann::json Scored(const std::string& device, const std::string& name, int firstSeed) {
    nlohmann::json report;
    for (int seed = firstSeed; seed < firstSeed + 5; ++seed) {
      EXPECT_EQ(Bot(device, name, seed), 0) << ErrText();
      report = Report();
      if (!report.is_object() || report["score"].get<double>() > 0) break;
    }
    return report;
  }
};

TEST_F(BotLeaderboardTest, TwoPlayersSeeEachOthersBestsRankedUnderTheirNames) {
  const nlohmann::json ann = Scored("ann", "Ann", 1);
  ASSERT_TRUE(ann.is_object()) << OutText();
  ASSERT_GT(ann["score"].get<double>(), 0) << OutText();
  ASSERT_TRUE(ann["leaderboard"].is_array()) << OutText() << ErrText();
  ASSERT_EQ(ann["leaderboard"].size(), 1u) << OutText();
  EXPECT_EQ(ann["leaderboard"][0]["name"], "Ann");
  EXPECT_EQ(ann["leaderboard"][0]["player"], true);

  const nlohmann::json ben = Scored("ben", "Ben", 7);
  ASSERT_TRUE(ben.is_object()) << OutText();
  ASSERT_GT(ben["score"].get<double>(), 0) << OutText();
  const nlohmann::json& page = ben["leaderboard"];
  ASSERT_TRUE(page.is_array()) << OutText() << ErrText();
  ASSERT_EQ(page.size(), 2u) << OutText();
  std::set<std::string> names;
  for (std::size_t i = 0; i < page.size(); ++i) {
    SCOPED_TRACE(page[i].dump());
    const std::string name = page[i]["name"];
    names.insert(name);
    EXPECT_EQ(page[i]["rank"], i + 1);
    EXPECT_EQ(page[i]["player"], name == "Ben") << "the second device's own row is Ben's";
    const nlohmann::json& run = name == "Ann" ? ann : ben;
    EXPECT_LT(std::abs(page[i]["score"].get<double>() - run["score"].get<double>()), 1) << "its best, as handed in";
    if (i > 0) {
      EXPECT_GE(page[i - 1]["score"].get<double>(), page[i]["score"].get<double>()) << "ranked by score";
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"Ann", "Ben"}));

  // Ann renamed on this device less than 90 days ago: the game takes no other name yet.
  EXPECT_EQ(Bot("ann", "Cid", 1), 2);
  EXPECT_NE(ErrText().find("ragwing: --bot-name: 'Cid' is refused: the player renamed less than 90 days ago"),
            std::string::npos)
      << ErrText();
  EXPECT_EQ(OutText(), "") << "no run";

  // With the server gone a new player plays offline and reports no leaderboard.
  server.Kill();
  ASSERT_EQ(Bot("cid", "Cid", 3), 0) << ErrText();
  const nlohmann::json offline = Report();
  ASSERT_TRUE(offline.is_object()) << OutText();
  EXPECT_TRUE(offline["leaderboard"].is_null()) << OutText();
  EXPECT_NE(ErrText().find("The bot plays offline: the sign-in failed; it keeps the player's name"), std::string::npos)
      << ErrText();
}

}  // namespace
