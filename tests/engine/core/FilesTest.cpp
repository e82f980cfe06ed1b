// Files from outside: bounded reads that never block, a data folder that says why it takes no
// files, the temporaries that killed writers leave, and the log's own file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

using engine::FileRead;
using engine::Files;

namespace {

// Checks file handling on a real folder: bounded reads, the choice of a data folder, the sweep of
// leftover temporaries and the log's file. The fixture's helpers plant files and pipes under
// dataDir, and the tests compare the returned reason strings, and sometimes the folder's whole
// listing, with exact values. Permission cases run inside WithoutPrivileges, whose callback turns
// failed expectations into a return value of 1 that the caller compares with 0.
class FilesTest : public testsupport::EngineTest {
 protected:
  std::filesystem::path Put(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = dataDir.Path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed back.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::filesystem::path Pipe(const std::string& name) const {
    std::filesystem::path p = dataDir.Path() / name;
    // No writer opens the pipe, so a plain blocking open for reading would hang the test.
    EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
    return p;
  }
  std::set<std::string> Names() const {
    std::set<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dataDir.Path())) out.insert(e.path().filename().string());
    return out;
  }
  // Lets the unprivileged side of WithoutPrivileges make files in the data folder.
  void OpenToAll() const { std::filesystem::permissions(dataDir.Path(), std::filesystem::perms::all); }
};

TEST_F(FilesTest, ReadsRegularFilesUpToTheLimitAndRefusesTheRestWithoutWaiting) {
  std::filesystem::create_directory(dataDir.Path() / "folder");
  std::filesystem::create_symlink("/dev/zero", dataDir.Path() / "zeros");
  using P = FileRead::Problem;
  struct Case {
    const char* name;
    std::filesystem::path path;
    P problem;
    std::string reason;
  };
  // The files are made while this table is built, before the first read. With a limit of 10,
  // "exact" holds 10 bytes and passes, while "over" holds 11 and is refused.
  const Case cases[] = {
      {"at the limit", Put("exact", "0123456789"), P::None, ""},
      {"empty", Put("empty", ""), P::None, ""},
      {"one byte over", Put("over", "0123456789A"), P::TooLarge, "larger than 10 bytes"},
      {"missing", dataDir.Path() / "missing", P::Missing, "No such file or directory"},
      {"below a file", dataDir.Path() / "exact" / "x", P::Missing, "Not a directory"},
      {"a folder", dataDir.Path() / "folder", P::NotRegular, "a folder, not a file"},
      {"a named pipe with no writer", Pipe("pipe"), P::NotRegular, "not a regular file"},
      {"an endless device behind a link", dataDir.Path() / "zeros", P::NotRegular, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileRead read = Files::Read(c.path, 10);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.reason, c.reason);
    // An empty file still yields bytes, namely an empty string, so callers can tell it from a
    // refused read.
    EXPECT_EQ(read.bytes.has_value(), c.problem == P::None);
  }
  EXPECT_EQ(Files::Read(dataDir.Path() / "exact", 10).bytes, "0123456789");

  auto secret = Put("secret", "kept");
  std::filesystem::permissions(secret, std::filesystem::perms::none);
  // Mode bits do not hold back root, so the refusal can be seen for certain only without
  // privileges.
  EXPECT_EQ(testsupport::WithoutPrivileges([&] {
              FileRead read = Files::Read(secret, 10);
              EXPECT_EQ(read.problem, P::Unreadable);
              EXPECT_EQ(read.reason, "Permission denied");
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
}

TEST_F(FilesTest, TheDataFolderIsMadeAndSaysWhyItTakesNoFiles) {
  Put("plain", "a file");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    std::string problem;
  };
  // The last case uses 300 characters, beyond the 255-byte limit on one name that common Linux
  // file systems have.
  const Case cases[] = {
      {"a new folder two deep", dataDir.Path() / "a" / "b", ""},
      {"a file", dataDir.Path() / "plain", "Not a directory"},
      {"below a file", dataDir.Path() / "plain" / "data", "Not a directory"},
      {"a name longer than the system allows", dataDir.Path() / std::string(300, 'x'), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Files::SetDataFolder(c.folder), c.problem);
    EXPECT_EQ(Files::DataFolderProblem(), c.problem);
    // The chosen folder is remembered even when it is unusable, so DataFolder and
    // DataFolderProblem speak of the same choice.
    EXPECT_EQ(Files::DataFolder(), c.folder);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dataDir.Path() / "a" / "b"));

  auto locked = dataDir.Path() / "locked";
  std::filesystem::create_directory(locked);
  // This is mode 0755: others may list and enter the folder but not create files in it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
  EXPECT_EQ(testsupport::WithoutPrivileges([&] {
              EXPECT_EQ(Files::SetDataFolder(locked), "Permission denied");
              EXPECT_EQ(Files::SetDataFolder(locked / "below"), "Permission denied");
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
  EXPECT_EQ(Files::SetDataFolder(dataDir.Path()), "");
  EXPECT_EQ(Names().count("locked"), 1u) << "the probe leaves nothing behind";
}

TEST_F(FilesTest, SettingTheDataFolderRemovesOnlyTheTemporariesOfWritersThatAreGone) {
  // A child that has exited and been reaped leaves an id that stands for a writer that is gone.
  // Without the waitpid it would linger as a zombie, and its id would still count as existing.
  pid_t gone = ::fork();
  // _exit skips the exit handlers and buffered output the child inherited from the test runner.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string hex = ".0123456789abcdef";
  const std::set<std::string> stale = {
      ".playerData.gl.tmp3141592653",                   // the older naming
      ".prefs.json.tmp." + std::to_string(gone) + hex,  // its writer has ended
  };
  const std::set<std::string> ours = {"playerData.gl", "playerData.gl.damaged", "playerData.gl.damaged.1",
                                      "prefs.json"};
  // Near misses that must stay: no temporary suffix at all, no leading dot, a tail of three hex
  // digits instead of sixteen, and no file name ahead of ".tmp".
  const std::set<std::string> others = {".hidden", "notes.tmp5", ".x.tmp.12.abc", ".tmp.12" + hex};
  // Process 1 exists for as long as the system runs, which makes it a dependable living writer.
  const std::set<std::string> running = {
      ".playerData.gl.tmp.1" + hex,                              // a writer that still runs
      ".playerData.gl.tmp." + std::to_string(::getpid()) + hex,  // this process's own
  };
  std::set<std::string> kept = ours;
  kept.insert(others.begin(), others.end());
  kept.insert(running.begin(), running.end());
  for (const auto& name : stale) Put(name, "x");
  for (const auto& name : kept) Put(name, "x");
  // The name fits the older pattern, yet this is a folder, and the sweep must leave folders alone.
  std::filesystem::create_directory(dataDir.Path() / ".folder.tmp77");
  EXPECT_EQ(Files::SetDataFolder(dataDir.Path()), "");
  std::set<std::string> want = kept;
  want.insert(".folder.tmp77");
  EXPECT_EQ(Names(), want);
  // Zero here shows that SetDataFolder had already done the sweep; a direct call finds nothing
  // more to remove.
  EXPECT_EQ(Files::RemoveStaleTemporaries(dataDir.Path()), 0);
}

TEST_F(FilesTest, TheLogSaysWhyItCannotWriteItsFileAndKeepsGoing) {
  std::filesystem::create_directory(dataDir.Path() / "folder.log");
  EXPECT_EQ(engine::Log::SetFile(dataDir.Path() / "folder.log"), "Is a directory");
  EXPECT_EQ(engine::Log::SetFile(Pipe("pipe.log")), "not a regular file");
  engine::Log::Info("only to the sinks");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "only to the sinks"), 1);

  auto file = dataDir.Path() / "ragwing.log";
  EXPECT_EQ(engine::Log::SetFile(file), "");
  engine::Log::Warning("kept");
  engine::Log::SetFile({});
  // The Info line was logged before this file was set and is not written to it afterwards, so the
  // warning stands alone.
  EXPECT_EQ(Files::ReadAll(file), "[warning] kept\n");
}

}  // namespace
