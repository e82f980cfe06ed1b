// The level folder: its files in play order (numbers in names by value), a broken file kept in its
// place with the reason, and a missing folder said so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelFolder.h"
#include "tests/support/EngineTest.h"

namespace {

using content::LevelFolder;

// Both valid files share this text, so the order the test sees can come only from their names.
const char* const LEVEL = R"({"format": 1, "title": "t", "requiredStars": 0, "start": [0, 0],
  "ground": [{"outline": [[-10, 0], [10, 0]]}], "goal": {"position": [8, 1], "size": [1, 2], "score": 1},
  "limits": [{"position": [0, -20], "size": [40, 4]}]})";

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the folder is read.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(LevelFolderOrderTest, NumbersInNamesCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    bool before;
  } cases[] = {{"Level2", "Level10", true},
               {"Level10", "Level2", false},
               {"Level1", "Level1b", true},
               {"Level9b", "Level10a", true},
               {"A", "B", true},
               {"Level3", "Level3", false},
               {"Level2", "Level02", false},
               {"Level02", "Level2", true}};  // equal numbers: still one order
  // A name compared with itself must give false, as a sort needs a strict order. The Level2 and
  // Level02 pair is checked both ways: the values tie at 2, yet exactly one of the two comes
  // first.
  for (const Case& c : cases) EXPECT_EQ(LevelFolder::Before(c.a, c.b), c.before) << c.a << " before " << c.b;
}

class LevelFolderTest : public testsupport::EngineTest {};

TEST_F(LevelFolderTest, ReadsEveryLevelFileInPlayOrderAndKeepsABrokenOneInItsPlace) {
  const auto folder = dataDir.Path() / "levels";
  std::filesystem::create_directories(folder);
  Write(folder / "Level10.json", LEVEL);
  Write(folder / "Level1.json", LEVEL);
  // The number given as title sits on the third line of this text, which is where the 3 in the
  // expected error comes from.
  Write(folder / "Level2.json", "{\n  \"format\": 1,\n  \"title\": 5\n}");
  Write(folder / "notes.txt", "not a level");
  std::string error;
  const auto entries = LevelFolder::Read(folder, &error);
  EXPECT_EQ(error, "");
  // Stops the test on a wrong count, since the lines below index three entries; notes.txt must not
  // be one of them.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Level1");
  EXPECT_EQ(entries[1].name, "Level2");
  EXPECT_EQ(entries[2].name, "Level10");
  EXPECT_TRUE(entries[0].level && entries[2].level);
  EXPECT_FALSE(entries[1].level);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix (path, line, field) and leaves the rest of the message free.
  EXPECT_EQ(entries[1].error.rfind((folder / "Level2.json").string() + ":3: title:", 0), 0u) << entries[1].error;

  // The string was empty after the first read, so the text found next must come from this call.
  EXPECT_TRUE(LevelFolder::Read(dataDir.Path() / "nowhere", &error).empty());
  EXPECT_NE(error.find("cannot list the level files"), std::string::npos) << error;
}

}  // namespace
