// Level files: the shipped levels read; every kind of bad file is refused with its file, line
// and field; the reader survives damaged copies of the shipped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "tests/fuzz/LevelFuzzInput.h"
#include "tests/support/EngineTest.h"

using content::LevelDef;
using content::LevelFile;
using content::LevelFileError;

namespace {

// Checks LevelFile with the shipped levels, with one small valid text, and with input it has to
// refuse by throwing LevelFileError. Most cases start from GOOD: Replaced() changes one place in
// it, and ErrorOf() parses the result and turns the exception into text to compare. The line
// numbers in the expected messages are therefore positions in GOOD, and adding or moving a line
// there shifts them. The last test feeds cut and altered copies of the shipped files to the fuzz
// entry point.
std::filesystem::path LevelsFolder() { return std::filesystem::path(RAGWING_SOURCE_DIR) / "assets/levels"; }

// Sorted because directory iteration has no fixed order; the tests and their failures then come in
// the same sequence on each machine.
std::vector<std::filesystem::path> ShippedLevels() {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(LevelsFolder()))
    if (e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A small level, one thing a line, so each case below can break one line of it.
const std::string GOOD = R"({
  "format": 1,
  "title": "level.test.title",
  "requiredStars": 0,
  "start": [0, 0],
  "ground": [
    {"outline": [[-10, 0], [10, 0], [40, -5]]}
  ],
  "obstacles": [
    {"shape": "box", "position": [20, 3], "size": [1, 4]}
  ],
  "collectables": [
    {"kind": "balloon", "position": [15, 2], "score": 0.5}
  ],
  "goal": {"position": [35, -3], "size": [2, 4], "score": 0.5},
  "limits": [{"position": [0, -30], "size": [100, 10]}]
}
)";

// Only the first match is replaced, so `from` must be long enough to hit the intended field.
// "score": 0.5 alone would hit the balloon, for instance, which is why the goal's case starts from
// its size.
std::string Replaced(const std::string& from, const std::string& to) {
  std::string text = GOOD;
  const auto at = text.find(from);
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
  // that returns a string. The unchanged text is then returned.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string ErrorOf(const std::string& text) {
  try {
    LevelFile::Parse(text, "test.json", "Test");
  } catch (const LevelFileError& e) {
    return e.what();
  }
  // A text that parses gives this phrase, so a case that expected an error shows up as a readable
  // mismatch.
  return "(read without error)";
}

TEST(LevelFileTest, TheShippedLevelsRead) {
  const auto files = ShippedLevels();
  // Guards the loop below, which would pass without checking anything if the folder held no
  // levels.
  ASSERT_GE(files.size(), 2u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    LevelDef level;
    try {
      level = LevelFile::Load(path);
    } catch (const LevelFileError& e) {
      FAIL() << e.what();
    }
    // The level's name comes from the file name, not from a field in the text.
    EXPECT_EQ(level.name, path.stem().string());
    EXPECT_FALSE(level.ground.empty());
    EXPECT_FALSE(level.limits.empty());
  }
}

TEST(LevelFileTest, AFileReadsIntoItsLevel) {
  // Swaps GOOD's one obstacle for two, a turned box and a moving circle, so that optional fields
  // are seen both given and left out.
  const std::string text = Replaced(R"(    {"shape": "box", "position": [20, 3], "size": [1, 4]})",
                                    R"(    {"shape": "box", "position": [20, 3], "size": [1, 4], "rotation": 30},
    {"shape": "circle", "position": [25, 1], "radius": 0.5, "moves": {"to": [25, 6], "period": 2.5}})");
  const LevelDef level = LevelFile::Parse(text, "test.json", "Test");
  EXPECT_EQ(level.name, "Test");
  EXPECT_EQ(level.title, "level.test.title");
  EXPECT_EQ(level.requiredStars, 0);
  ASSERT_EQ(level.ground.size(), 1u);
  EXPECT_EQ(level.ground[0].outline, (std::vector<engine::Vec2>{{-10, 0}, {10, 0}, {40, -5}}));
  // GOOD gives no depth, so this is the default.
  EXPECT_EQ(level.ground[0].depth, 10);
  ASSERT_EQ(level.obstacles.size(), 2u);
  EXPECT_EQ(level.obstacles[0].shape, content::ObstacleShape::Box);
  EXPECT_EQ(level.obstacles[0].size, (engine::Vec2{1, 4}));
  EXPECT_EQ(level.obstacles[0].rotation, 30);
  // A box without "moves" must leave the optional empty, so that it can be told from a moving
  // obstacle.
  EXPECT_FALSE(level.obstacles[0].moves);
  EXPECT_EQ(level.obstacles[1].shape, content::ObstacleShape::Circle);
  EXPECT_EQ(level.obstacles[1].radius, 0.5f);
  ASSERT_TRUE(level.obstacles[1].moves);
  EXPECT_EQ(level.obstacles[1].moves->to, (engine::Vec2{25, 6}));
  // 2.5 and 0.5 have exact binary forms, so plain equality is enough for these floats.
  EXPECT_EQ(level.obstacles[1].moves->period, 2.5f);
  ASSERT_EQ(level.collectables.size(), 1u);
  EXPECT_EQ(level.collectables[0].position, (engine::Vec2{15, 2}));
  EXPECT_EQ(level.collectables[0].score, 0.5f);
  EXPECT_EQ(level.goal.position, (engine::Vec2{35, -3}));
  EXPECT_EQ(level.goal.score, 0.5f);
  ASSERT_EQ(level.limits.size(), 1u);
  EXPECT_EQ(level.limits[0].size, (engine::Vec2{100, 10}));
}

TEST(LevelFileTest, ABadFileNamesItsLineAndField) {
  struct Case {
    std::string from, to, error;
  };
  const std::vector<Case> cases = {
      // Syntax, with the line of the fault and the field being read.
      {"  \"requiredStars\": 0,\n", "  \"requiredStars\": 0,,\n",
       "test.json:4: syntax error while parsing object key - unexpected ','; expected string literal"},
      {"\"level.test.title\"", "\"level.test.title",
       "test.json:3: title: syntax error while parsing value - invalid string: control character U+000A (LF) must "
       "be escaped to \\u000A or \\n; last read: '\"level.test.title,<U+000A>'"},
      {"[20, 3]", "[20 3]", "test.json:10: obstacles[0].position[1]: syntax error while parsing array - unexpected "
                            "number literal; expected ']'"},
      {"  \"limits\": [{\"position\": [0, -30], \"size\": [100, 10]}]\n}\n", "  \"limits\": []\n",
       "test.json:16: syntax error while parsing object - unexpected end of input; expected '}'"},
      {"[0, -30]", "[0, -3e999]", "test.json:16: limits[0].position[1]: number overflow parsing '-3e999'"},
      // The structure.
      {"  \"title\": \"level.test.title\",\n", "", "test.json:1: title: is missing"},
      {"\"title\"", "\"titel\"",
       "test.json:3: titel: is not a field of a level (its fields: format, title, requiredStars, start, ground, "
       "obstacles, collectables, goal, limits)"},
      {"  \"requiredStars\": 0,\n", "  \"requiredStars\": 0,\n  \"title\": \"again\",\n",
       "test.json:5: title: is given twice"},
      {"\"format\": 1", "\"format\": 2", "test.json:2: format: must be 1, the level format this game reads"},
      {"\"format\": 1,", "\"format\": 2\n  ,", "test.json:2: format: must be 1, the level format this game reads"},
      {"\"title\": \"level.test.title\"", "\"title\": 7", "test.json:3: title: must be text in double quotes"},
      {"\"title\": \"level.test.title\"", "\"title\": \"\"", "test.json:3: title: must not be empty"},
      {"\"requiredStars\": 0", "\"requiredStars\":\n    1.5", "test.json:5: requiredStars: must be a whole number"},
      {"\"requiredStars\": 0", "\"requiredStars\": -1",
       "test.json:4: requiredStars: must be at least 0 and at most 1000, not -1"},
      {"\"start\": [0, 0]", "\"start\": [0]", "test.json:5: start: must be a point [x, y]"},
      {"\"start\": [0, 0]", "\"start\": [0, \"up\"]", "test.json:5: start[1]: must be a number"},
      {"\"start\": [0, 0]", "\"start\": [0, 1e6]", "test.json:5: start[1]: must be at least -100000 and at most 100000, not 1000000"},
      // Ground, obstacles, collectables, goal, limits.
      {"    {\"outline\": [[-10, 0], [10, 0], [40, -5]]}\n", "", "test.json:6: ground: must hold 1 to 64 entries, not 0"},
      {"[40, -5]", "[5, -5]", "test.json:7: ground[0].outline[2]: must lie to the right of the point before it"},
      {"[[-10, 0], [10, 0], [40, -5]]", "[[-10, 0]]", "test.json:7: ground[0].outline: must hold 2 to 4096 entries, not 1"},
      {"\"outline\"", "\"outlines\"", "test.json:7: ground[0].outlines: is not a field of a stretch of ground (its "
                                      "fields: outline, depth)"},
      {"\"shape\": \"box\"", "\"shape\": \"triangle\"", "test.json:10: obstacles[0].shape: must be \"box\" or \"circle\""},
      {"\"shape\": \"box\", ", "", "test.json:10: obstacles[0].shape: is missing"},
      {"\"shape\": \"box\"", "\"shape\": \"circle\"", "test.json:10: obstacles[0].size: is not a field of a circle "
                                                      "obstacle (its fields: shape, position, radius, moves)"},
      {"\"size\": [1, 4]", "\"size\": [0, 4]", "test.json:10: obstacles[0].size[0]: must be above 0 and at most 10000, not 0"},
      {"\"size\": [1, 4]}", "\"size\": [1, 4], \"moves\": {\"to\": [20, 9]}}",
       "test.json:10: obstacles[0].moves.period: is missing"},
      {"\"kind\": \"balloon\"", "\"kind\": \"coin\"", "test.json:13: collectables[0].kind: must be \"balloon\""},
      {"\"position\": [15, 2], \"score\": 0.5", "\"position\": [15, 2], \"score\": 1.5",
       "test.json:13: collectables[0].score: must be above 0 and at most 1, not 1.5"},
      {"\"size\": [2, 4], \"score\": 0.5", "\"size\": [2, 4], \"score\": 0.4",
       "test.json:15: goal.score: and the collectables' scores add up to 0.9; they must add up to 1"},
      {"\"goal\": {\"position\": [35, -3], \"size\": [2, 4], \"score\": 0.5}", "\"goal\": [35, -3]",
       "test.json:15: goal: must be the goal { ... }"},
      {"  \"limits\": [{\"position\": [0, -30], \"size\": [100, 10]}]\n", "  \"limits\": [{\"position\": [0, -30]}]\n",
       "test.json:16: limits[0].size: is missing"},
      // Beyond the reader's bounds.
      {"\"start\": [0, 0]", "\"start\": [[[[[[[[[0]]]]]]]]]",
       "test.json:5: start[0][0][0][0][0][0][0]: nested deeper than 8 levels"},
      {"\"level.test.title\"", "\"" + std::string(300, 't') + "\"", "test.json:3: title: text longer than 256 bytes"},
  };
  // Whole messages are compared, so a change of wording in the reader needs the same change here.
  // The replacement is printed to tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(Replaced(c.from, c.to)), c.error) << c.from << " -> " << c.to;

  EXPECT_EQ(ErrorOf(""), "test.json:1: syntax error while parsing value - unexpected end of input; expected '[', "
                         "'{', or a literal");
  // Valid JSON, but the outermost value has to be an object.
  EXPECT_EQ(ErrorOf("[]"), "test.json:1: must be a level { ... }");
  // One byte over the limit. The message names no line, since the file is refused for its size as
  // a whole.
  EXPECT_EQ(ErrorOf(std::string(LevelFile::MAX_BYTES + 1, ' ')), "test.json: is larger than 1048576 bytes");
  // Comments are blanks: the lines after them still count right.
  EXPECT_EQ(ErrorOf("// a level\n/* two\nlines */\n" + Replaced("\"format\": 1", "\"format\": 0")),
            "test.json:5: format: must be 1, the level format this game reads");
}

TEST(LevelFileTest, AFileThatCannotBeReadSaysWhy) {
  testsupport::TempDir dir;
  const auto missing = dir.Path() / "Missing.json";
  const auto folder = dir.Path() / "Folder.json";
  // A folder with a valid level file name, so that being a folder is the only reason left to
  // refuse it.
  std::filesystem::create_directory(folder);
  const auto badName = dir.Path() / "my level.json";
  // The file exists and its content is good, so only the space in its name can be at fault. The
  // temporary stream closes at the end of the statement, so the text is on disk before it is read.
  std::ofstream(badName) << GOOD;
  // Level.txt is not created, yet the reason expected is its name and not that it does not exist,
  // so the name has to be checked first.
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {missing, "does not exist"},
      {folder, "is not a file"},
      {badName, "cannot name a level: a level file is NAME.json with at most 64 letters, digits, '-' or '_'"},
      {dir.Path() / "Level.txt", "cannot name a level: a level file is NAME.json with at most 64 letters, digits, '-' or '_'"},
  };
  for (auto& [path, reason] : cases) {
    try {
      LevelFile::Load(path);
      // Unlike FAIL, this does not leave the test, so the remaining paths are still tried.
      ADD_FAILURE() << path << " read";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(e.what(), path.string() + ": " + reason);
      EXPECT_EQ(e.Line(), 0);
    }
  }
  // The counterpart to the refused names: a digit and an underscore are allowed.
  const auto good = dir.Path() / "Good_1.json";
  std::ofstream(good) << GOOD;
  EXPECT_EQ(LevelFile::Load(good).name, "Good_1");
}

TEST(LevelFileTest, DamagedCopiesOfTheShippedLevelsAreReadOrRefusedCleanly) {
  for (const auto& path : ShippedLevels()) {
    // Read as binary so that the bytes reach the damage loops unchanged, without line ending
    // conversion.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> damaged;
    // Cuts the text after every seventh byte. It starts with the empty text and stops short of the
    // whole file; 1000 bytes would give 143 copies.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) damaged.push_back(text.substr(0, cut));
    // Overwrites one byte at every fifth position with each of five characters that can upset a
    // string, the nesting, a number or the line count; 1000 bytes would give 1000 copies. Some may
    // still be valid levels, as when '9' replaces another digit, so being read counts as a good
    // outcome too.
    for (std::size_t at = 0; at < text.size(); at += 5) {
      for (char c : {'\0', '"', ']', '9', '\n'}) {
        std::string copy = text;
        copy[at] = c;
        damaged.push_back(copy);
      }
    }
    // A null result means the input was handled properly; otherwise the text says what broke. The
    // first such copy ends the test and is printed in full, so that it can be tried again by
    // itself.
    for (const auto& d : damaged)
      if (const char* broken = fuzz::RunLevelInput(d)) FAIL() << broken << "\n" << d;
  }
}

}  // namespace
