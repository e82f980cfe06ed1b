// The level tools of the game's command line: --check-levels exits 0 on good files and 1 at the
// first bad one, naming its file, line and field; --bot plays a level to its end and prints one
// line of JSON; --bot on a scene it cannot play is a usage error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

class LevelToolsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  apptest::GameProcess game{dir.Path()};

  int Run(const std::string& args) { return game.Run("--data-dir '" + (dir.Path() / "data").string() + "' " + args); }
  std::string OutText() const { return game.Out(); }
  std::string ErrText() const { return game.Err(); }
  // A copy of the shipped assets whose levels the test can spoil.
  std::filesystem::path Assets() const {
    const std::filesystem::path shipped = std::filesystem::path(RAGWING_SOURCE_DIR) / "assets";
    const std::filesystem::path copy = dir.Path() / "assets";
    std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
    return copy;
  }
};

TEST_F(LevelToolsTest, CheckLevelsPassesTheShippedLevelsAndStopsAtABadOne) {
  const std::filesystem::path assets = Assets();
  EXPECT_EQ(Run("--check-levels --assets '" + assets.string() + "'"), 0) << ErrText();
  EXPECT_NE(OutText().find("Level1.json: ok"), std::string::npos) << OutText();

  std::ofstream(assets / "levels" / "Level2.json") << "{\n  \"format\": 1,\n  \"title\": \"t\",\n  \"requiredStars\": -4\n}\n";
  EXPECT_EQ(Run("--check-levels --assets '" + assets.string() + "'"), 1);
  EXPECT_NE(ErrText().find((assets / "levels" / "Level2.json").string() + ":4: requiredStars:"), std::string::npos)
      << ErrText();
  EXPECT_EQ(OutText().find("Level2.json: ok"), std::string::npos);
}

TEST_F(LevelToolsTest, TheBotPlaysALevelToItsEndAndPrintsOneLineOfJson) {
  EXPECT_EQ(Run("--headless --dt 0.016667 --bot --scene Level1"), 0) << ErrText();
  const std::string out = OutText();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
  EXPECT_EQ(out.rfind("{\"scene\":\"Level1\",\"score\":", 0), 0u) << out;
  for (const char* key : {"\"stars\":", "\"distance\":", "\"time\":", "\"cause\":"})
    EXPECT_NE(out.find(key), std::string::npos) << key << " in " << out;

  EXPECT_EQ(Run("--headless --bot --scene 1MainMenu"), 2);
  EXPECT_NE(ErrText().find("ragwing: --bot: plays a level's scene or 4PointsLevel"), std::string::npos) << ErrText();
  EXPECT_EQ(Run("--headless --bot"), 2) << "the title is no level";
}

}  // namespace
