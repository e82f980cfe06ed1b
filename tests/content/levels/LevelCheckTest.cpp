// ragwing --check-levels: every level file of the folder read as the game reads it, stopping at
// the first bad one with its file, line and field; stars out of order only warned about.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/levels/LevelCheck.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

using content::LevelCheck;

// Writes small level files, alike but for the stars they require, into a temporary folder and
// compares what LevelCheck::Run returns and prints: good files on out, errors and warnings on err.
// Both streams gather text across calls, so a test that runs the check again empties err first.
std::string Level(int stars) {
  return R"({"format": 1, "title": "t", "requiredStars": )" + std::to_string(stars) + R"(, "start": [0, 0],
  "ground": [{"outline": [[-10, 0], [10, 0]]}], "goal": {"position": [8, 1], "size": [1, 2], "score": 1},
  "limits": [{"position": [0, -20], "size": [40, 4]}]})";
}

class LevelCheckTest : public testsupport::EngineTest {
 protected:
  std::filesystem::path folder = dataDir.Path() / "levels";
  std::ostringstream out, err;
  LevelCheckTest() { std::filesystem::create_directories(folder); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
};

TEST_F(LevelCheckTest, StopsAtTheFirstBadFileNamingItsLineAndField) {
  Write("Level1.json", Level(0));
  // The number stands on the third line, where text is needed, hence the ":3: title" expected
  // below.
  Write("Level2.json", "{\n  \"format\": 1,\n  \"title\": 5\n}");
  // Neither stream may mention this file, which shows that the check stopped at Level2.
  Write("Level3.json", "not even json");
  EXPECT_FALSE(LevelCheck::Run(folder, out, err));
  EXPECT_EQ(out.str(), (folder / "Level1.json").string() + ": ok\n");
  EXPECT_EQ(err.str(), (folder / "Level2.json").string() + ":3: title: must be text in double quotes\n");
}

TEST_F(LevelCheckTest, PassesGoodFilesAndOnlyWarnsAboutStarsOutOfOrder) {
  // The stars fall from 2 to 1 between the files. Both are named in warnings, yet both still count
  // as ok and the check passes.
  Write("Level1.json", Level(2));
  Write("Level2.json", Level(1));
  EXPECT_TRUE(LevelCheck::Run(folder, out, err));
  EXPECT_EQ(out.str(), (folder / "Level1.json").string() + ": ok\n" + (folder / "Level2.json").string() + ": ok\n");
  EXPECT_NE(err.str().find("Level1.json: requiredStars: warning"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Level2.json: requiredStars: warning"), std::string::npos) << err.str();
}

TEST_F(LevelCheckTest, ALevelNamedLikeAnotherSceneOrNoLevelsAtAllFail) {
  EXPECT_FALSE(LevelCheck::Run(folder, out, err));
  EXPECT_EQ(err.str(), folder.string() + ": holds no level files\n");
  err.str("");
  Write("2Gameplay.json", Level(0));
  EXPECT_FALSE(LevelCheck::Run(folder, out, err));
  EXPECT_NE(err.str().find("is the name of another scene"), std::string::npos) << err.str();
  err.str("");
  EXPECT_FALSE(LevelCheck::Run(dataDir.Path() / "missing", out, err));
  EXPECT_NE(err.str().find("cannot list the level files"), std::string::npos) << err.str();
}

TEST_F(LevelCheckTest, TheShippedLevelsPass) {
  EXPECT_TRUE(LevelCheck::Run(engine::Resources::AssetsFolder() / "levels", out, err)) << err.str();
  // Run succeeds even with warnings, so this second check is what holds the shipped levels to
  // rising without any.
  EXPECT_EQ(err.str(), "");
}

}  // namespace
