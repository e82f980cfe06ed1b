// The ragwing-save tool as a user runs it: dump to JSON, write from JSON, refuse what is not a save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"

namespace {

class SaveToolTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // Runs the tool with `args`; returns its exit code and keeps its output and error text.
  int Run(const std::string& args) {
    std::string cmd = std::string("'") + RAGWING_SAVE_TOOL + "' " + args + " >'" + Out().string() + "' 2>'" + Err().string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Out() const { return dir.Path() / "out.txt"; }
  std::filesystem::path Err() const { return dir.Path() / "err.txt"; }
  std::string Text(const std::filesystem::path& p) const { return engine::Files::ReadAll(p).value_or(""); }
  static std::string Quoted(const std::filesystem::path& p) { return std::string("'").append(p.string()).append("'"); }
};

TEST_F(SaveToolTest, DumpAndWriteRoundTripTheSerializersFiles) {
  for (const char* name : {"fresh.bin", "shops.bin", "absent.bin", "empty-inner.bin", "grown.bin", "date-utc.bin", "unicode.bin"}) {
    SCOPED_TRACE(name);
    auto fixture = testsupport::Fixture(std::string("nrbf/") + name);
    ASSERT_EQ(Run("dump " + Quoted(fixture)), 0) << Text(Err());
    auto json = dir.Path() / "record.json";
    std::filesystem::copy_file(Out(), json, std::filesystem::copy_options::overwrite_existing);
    auto written = dir.Path() / "written.gl";
    ASSERT_EQ(Run("write " + Quoted(json) + " " + Quoted(written)), 0) << Text(Err());
    EXPECT_EQ(Text(written), Text(fixture)) << "the same bytes as the serializer's";
  }
  std::string unicodeJson = Text(dir.Path() / "record.json");  // the last one dumped
  EXPECT_NE(unicodeJson.find("\"resetShopsDoneOnVersion\": \"版本 0.5.3 🚀\""), std::string::npos) << unicodeJson;
}

TEST_F(SaveToolTest, FilesThatHoldNoRecordAreRefusedWithTheReason) {
  EXPECT_EQ(Run("dump " + Quoted(testsupport::Fixture("nrbf/not-player-data.bin"))), 1);
  EXPECT_NE(Text(Err()).find("not a PlayerData save file"), std::string::npos) << Text(Err());
  EXPECT_TRUE(Text(Out()).empty());
  EXPECT_EQ(Run("dump " + Quoted(dir.Path() / "missing.gl")), 1);
  EXPECT_NE(Text(Err()).find("cannot read the file"), std::string::npos) << Text(Err());

  auto json = dir.Path() / "bad.json";
  engine::Files::WriteAtomic(json, R"({"Highscores": []})");
  auto target = dir.Path() / "never.gl";
  EXPECT_EQ(Run("write " + Quoted(json) + " " + Quoted(target)), 1);
  EXPECT_NE(Text(Err()).find("ControlType: missing"), std::string::npos) << Text(Err());
  engine::Files::WriteAtomic(json, "{ not json");
  EXPECT_EQ(Run("write " + Quoted(json) + " " + Quoted(target)), 1);
  EXPECT_NE(Text(Err()).find("not valid JSON"), std::string::npos) << Text(Err());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_NE(Run("frobnicate"), 0);
}

}  // namespace
