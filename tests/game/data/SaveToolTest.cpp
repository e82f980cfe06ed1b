// The ragwing-save tool as a user runs it: dump to JSON, write from JSON, refuse what is not a save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"

namespace {

// Runs the built tool through the shell and judges it from outside: exit code, output text, error
// text and the files it leaves. Each `Run` redirects into the same two files in `dir`, so their
// text belongs to the latest run and has to be read or copied before the next one.
class SaveToolTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // Runs the tool with `args`; returns its exit code and keeps its output and error text.
  int Run(const std::string& args) {
    // The single quotes keep spaces in paths from splitting arguments; a path holding a single
    // quote itself would end the quoting early.
    std::string cmd = std::string("'") + RAGWING_SAVE_TOOL + "' " + args + " >'" + Out().string() + "' 2>'" + Err().string() + "'";
    int status = std::system(cmd.c_str());
    // The exit status has meaning only after a normal exit; -1 matches none of the codes 0, 1 and
    // 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Out() const { return dir.Path() / "out.txt"; }
  std::filesystem::path Err() const { return dir.Path() / "err.txt"; }
  // A file that can't be read gives "", so tests that need a file to be absent ask `exists`
  // instead.
  std::string Text(const std::filesystem::path& p) const { return engine::Files::ReadAll(p).value_or(""); }
  static std::string Quoted(const std::filesystem::path& p) { return std::string("'").append(p.string()).append("'"); }
};

TEST_F(SaveToolTest, DumpAndWriteRoundTripTheSerializersFiles) {
  // unicode.bin must stay last: the check after the loop reads the record.json that it left.
  for (const char* name : {"fresh.bin", "shops.bin", "absent.bin", "empty-inner.bin", "grown.bin", "date-utc.bin", "unicode.bin"}) {
    SCOPED_TRACE(name);
    auto fixture = testsupport::Fixture(std::string("nrbf/") + name);
    ASSERT_EQ(Run("dump " + Quoted(fixture)), 0) << Text(Err());
    auto json = dir.Path() / "record.json";
    // The next run truncates out.txt, so the JSON goes to a file of its own; overwriting is needed
    // from the second fixture on.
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
  EXPECT_NE(Text(Err()).find("cannot read the file: No such file or directory"), std::string::npos) << Text(Err());

  auto json = dir.Path() / "bad.json";
  // Valid JSON that lacks a field, unlike the unparsable text further down; the error has to name
  // the field.
  engine::Files::WriteAtomic(json, R"({"Highscores": []})");
  auto target = dir.Path() / "never.gl";
  EXPECT_EQ(Run("write " + Quoted(json) + " " + Quoted(target)), 1);
  EXPECT_NE(Text(Err()).find("ControlType: missing"), std::string::npos) << Text(Err());
  engine::Files::WriteAtomic(json, "{ not json");
  EXPECT_EQ(Run("write " + Quoted(json) + " " + Quoted(target)), 1);
  EXPECT_NE(Text(Err()).find("not valid JSON"), std::string::npos) << Text(Err());
  // One check covers both refused writes, as they share the target.
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SaveToolTest, WhatTheToolWritesTheGameReadsAndWhatItCannotReadIsRefusedAtOnce) {
  // A list one entry longer than a save file can hold: refused before anything is written.
  std::string scores = "[0";
  // The string starts with one entry and the loop adds 524,288, which makes 524,289, one more than
  // 1 << 19.
  for (int i = 1; i < (1 << 19) + 1; ++i) scores += ",0";
  scores += "]";
  auto json = dir.Path() / "long.json";
  ASSERT_EQ(Run("dump " + Quoted(testsupport::Fixture("nrbf/fresh.bin"))), 0);
  std::string text = Text(Out());
  auto at = text.find("\"Highscores\": []");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, std::string("\"Highscores\": []").size(), "\"Highscores\": " + scores);
  engine::Files::WriteAtomic(json, text);
  auto target = dir.Path() / "long.gl";
  EXPECT_EQ(Run("write " + Quoted(json) + " " + Quoted(target)), 1);
  EXPECT_NE(Text(Err()).find("the record is larger than a save file may hold"), std::string::npos) << Text(Err());
  EXPECT_FALSE(std::filesystem::exists(target));

  auto pipe = dir.Path() / "pipe.gl";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  auto huge = dir.Path() / "huge.gl";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, (std::size_t{16} << 20) + 1);
  struct Case {
    std::string args, error;
  };
  // The last case gives the pipe as JSON input, so the source of a write is judged as that of a
  // dump is.
  const Case cases[] = {
      {"dump " + Quoted(pipe), "pipe.gl: cannot read the file: not a regular file"},
      {"dump /dev/zero", "/dev/zero: cannot read the file: not a regular file"},
      {"dump " + Quoted(huge), "huge.gl: cannot read the file: larger than 16 MiB"},
      {"write " + Quoted(pipe) + " " + Quoted(target), "pipe.gl: cannot read the file: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_NE(Text(Err()).find(c.error), std::string::npos) << Text(Err());
  }
}

TEST_F(SaveToolTest, UsageErrorsExitWithTwoAndSayHowToGetHelp) {
  // "dump" lacks its path and "dump a b" has one too many; both are usage errors with code 2,
  // apart from the 1 of a refused file.
  for (const char* args : {"", "frobnicate", "dump", "write only-one", "dump a b"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(Text(Err()).find("Run 'ragwing-save --help' for the commands."), std::string::npos) << Text(Err());
  }
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Text(Out()).find("dump"), std::string::npos);
}

}  // namespace
