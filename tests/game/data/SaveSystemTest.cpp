// The save file on disk: missing, written, rewritten, damaged, not a file, unreadable and
// unwritable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/data/SaveSystem.h"
#include "tests/support/EngineTest.h"

using engine::LogLevel;
using game::PlayerData;
using game::SaveSystem;

namespace {

class SaveSystemTest : public testsupport::EngineTest {
 protected:
  std::string PathText() const { return (dataDir.Path() / "playerData.gl").string(); }
  void Put(const std::string& bytes) const { engine::Files::WriteAtomic(SaveSystem::Path(), bytes); }
  std::string Bytes() const { return engine::Files::ReadAll(SaveSystem::Path()).value_or("<none>"); }
  static PlayerData Record(int money) {
    PlayerData p;
    p.Money = money;
    return p;
  }
  // Counts entries of any kind, folders and pipes included; 1 means that the save file stands
  // alone.
  int FilesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dataDir.Path())) ++n;
    return n;
  }
};

TEST_F(SaveSystemTest, NoFileMeansNothingAndAWarningWithThePath) {
  EXPECT_EQ(SaveSystem::Path().string(), PathText());
  EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
  EXPECT_EQ(log.Count(LogLevel::Warning, "File not found when loading Player Data from " + PathText()), 1);

  // A data folder given relative to the working folder is still named in full.
  engine::Files::SetDataFolder(std::filesystem::relative(dataDir.Path()));
  // weakly_canonical resolves symbolic links, so the expected text can differ from PathText() when
  // the temporary folder is reached through one.
  const std::string full = (std::filesystem::weakly_canonical(dataDir.Path()) / "playerData.gl").string();
  EXPECT_EQ(SaveSystem::Path().string(), full);
  // Where both spellings agree, the first warning has the same text as the second; without
  // clearing, the count would be 2.
  log.Clear();
  EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
  EXPECT_EQ(log.Count(LogLevel::Warning, "File not found when loading Player Data from " + full), 1);
}

TEST_F(SaveSystemTest, ASavedRecordLoadsBackAndASecondSaveWritesTheSameBytes) {
  PlayerData p;
  p.Highscores = std::vector<float>{0.5f};
  p.ownedStoreItems = std::vector<std::vector<bool>>{{true, false}};
  p.NameChanged = engine::DateTime::FromCivil(2030, 1, 2, 3, 4, 5, engine::DateTimeKind::Local);
  SaveSystem::SavePlayerData(p);
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), 1);
  std::string first = engine::Files::ReadAll(SaveSystem::Path()).value();

  auto loaded = SaveSystem::LoadPlayerData();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, p);
  EXPECT_EQ(loaded->NameChanged.Kind(), engine::DateTimeKind::Local);
  SaveSystem::SavePlayerData(*loaded);
  EXPECT_EQ(engine::Files::ReadAll(SaveSystem::Path()).value(), first);
  EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left behind";
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(SaveSystemTest, AnUnreadableFileIsMovedAsideNeverOverwritten) {
  std::string good = PlayerData{}.Serialize();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Order matters: the index picks the expected suffix. Earlier files stay in the folder, so the
  // four cases end at .damaged, .damaged.1, .damaged.2 and .damaged.3.
  std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"garbage", "this is not a save file"},
      {"empty", ""},
      {"another object", engine::Files::ReadAll(testsupport::Fixture("nrbf/not-player-data.bin")).value()},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    log.Clear();
    Put(cases[i].bytes);
    EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
    std::string aside = PathText() + ".damaged" + (i == 0 ? std::string() : std::string(".").append(std::to_string(i)));
    // ReadAll yields an optional, so in the empty case a missing file still differs from an
    // existing one with no bytes.
    EXPECT_EQ(engine::Files::ReadAll(aside), cases[i].bytes) << "the old bytes are kept whole";
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::Path()));
    auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(PathText() + " is unreadable"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("moved it to " + aside), std::string::npos) << warnings[0];
  }
  // The fresh record's save lands beside the kept files.
  SaveSystem::SavePlayerData(PlayerData{});
  EXPECT_TRUE(SaveSystem::LoadPlayerData().has_value());
  EXPECT_EQ(engine::Files::ReadAll(PathText() + ".damaged").value(), cases[0].bytes);
}

TEST_F(SaveSystemTest, WhatCannotBeASaveIsRefusedUnreadAndMovedAside) {
  const std::filesystem::path path = SaveSystem::Path();
  struct Case {
    const char* name;
    // Returns void because ASSERT_EQ leaves its enclosing function with a bare return; a failure
    // in here ends the lambda, not the test.
    std::function<void()> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "not a regular file"},
      {"an endless device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "a folder, not a file"},
      {"a file one byte over the limit",
       [&] {
         // resize_file needs an existing file, so an empty one is created first and then stretched
         // to one byte past the limit without writing its content.
         std::ofstream(path).close();
         std::filesystem::resize_file(path, PlayerData::MAX_BYTES + 1);
       },
       "larger than 16 MiB"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    log.Clear();
    cases[i].make();
    // An ordinary open of a pipe without a writer blocks, and /dev/zero has no end, so the load
    // has to judge the path before reading it, or this call would hang.
    EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
    std::string aside = PathText() + ".damaged" + (i == 0 ? std::string() : "." + std::to_string(i));
    auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Player Data in " + PathText() + " is unreadable (" + cases[i].reason + "); moved it to " +
                               aside + " and starting with fresh data");
    // Looks at the entry itself, not through it: in the device case what was moved is the link,
    // and the pipe need not be opened.
    EXPECT_NE(std::filesystem::symlink_status(aside).type(), std::filesystem::file_type::not_found);
    EXPECT_TRUE(SaveSystem::SavePlayerData(PlayerData{}));
    // Frees the path for the next case, since mkfifo and create_symlink fail on a name that
    // exists; the save just above put a regular file there.
    std::filesystem::remove(path);
  }
}

TEST_F(SaveSystemTest, ASaveThatCannotBeWrittenLeavesTheOldFileAndSaysWhyOnce) {
  ASSERT_TRUE(SaveSystem::SavePlayerData(Record(1)));
  const std::string old = Bytes();
  log.Clear();
  {
    // The limit lives until the closing brace, so the save of Record(4) below runs without it.
    testsupport::FileSizeLimit full(0);  // every write fails, as on a full disk
    EXPECT_FALSE(SaveSystem::SavePlayerData(Record(2)));
    // Fails a second time so that the log check below, which expects a single entry over both
    // saves, proves the message isn't repeated.
    EXPECT_FALSE(SaveSystem::SavePlayerData(Record(3)));
  }
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left behind";
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Progress cannot be saved in " + dataDir.Path().string() +
                                                   ": File too large; the game plays on, and the last saved progress "
                                                   "stays as it was"}));
  EXPECT_EQ(SaveSystem::Problem(), "File too large");

  EXPECT_TRUE(SaveSystem::SavePlayerData(Record(4))) << "the next save tries again";
  EXPECT_EQ(SaveSystem::LoadPlayerData()->Money, 4);
  // The reason lasts until a save succeeds; an empty text means there is no problem.
  EXPECT_EQ(SaveSystem::Problem(), "");
}

TEST_F(SaveSystemTest, ASaveFileWeMayNotReadIsKeptAndNeverWrittenOver) {
  ASSERT_TRUE(SaveSystem::SavePlayerData(Record(7)));
  const std::string old = Bytes();
  std::filesystem::permissions(SaveSystem::Path(), std::filesystem::perms::none);
  std::filesystem::permissions(dataDir.Path(), std::filesystem::perms::all);  // so that a save could replace it
  // Root is not held back by permission bits, so this part runs with privileges dropped. The
  // lambda turns failed expectations into 1, and the comparison with 0 brings them back to the
  // test.
  EXPECT_EQ(testsupport::WithoutPrivileges([&] {
              log.Clear();
              EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
              EXPECT_EQ(log.Texts(LogLevel::Error),
                        (std::vector<std::string>{"Player Data in " + PathText() +
                                                  " cannot be read (Permission denied); it is left as it is, and "
                                                  "progress is not saved this run"}));
              // The failed load above is what blocks this save: the folder is writable, so
              // replacing the file would otherwise succeed.
              EXPECT_FALSE(SaveSystem::SavePlayerData(Record(8)));
              EXPECT_EQ(SaveSystem::Problem(), "the save file cannot be read (Permission denied)");
              EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
              EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "said once";
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
  std::filesystem::permissions(SaveSystem::Path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(FilesInFolder(), 1) << "nothing moved aside";
}

TEST_F(SaveSystemTest, ADamagedSaveThatCannotBeMovedAsideIsKeptAndNeverWrittenOver) {
  Put("damaged");
  // Here the file can be read but not moved: a rename needs write permission on the folder, not on
  // the file.
  EXPECT_EQ(testsupport::WithoutPrivileges([&] {  // the folder is not ours to change
              EXPECT_FALSE(SaveSystem::LoadPlayerData().has_value());
              EXPECT_EQ(log.Texts(LogLevel::Error),
                        std::vector<std::string>{"Player Data in " + PathText() +
                                                 " is unreadable (not a binary object stream (no stream header) (at "
                                                 "byte 0)) and cannot be moved aside (Permission denied); it is left "
                                                 "as it is, and progress is not saved this run"});
              EXPECT_FALSE(SaveSystem::SavePlayerData(PlayerData{}));
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
  EXPECT_EQ(Bytes(), "damaged");
}

TEST_F(SaveSystemTest, NothingIsWrittenToADataFolderThatTakesNoFiles) {
  std::ofstream(dataDir.Path() / "file").close();
  // A regular file in the folder's place gives an error that even root gets, so no privileges need
  // dropping here; the returned text is the reason that Problem() quotes below.
  ASSERT_EQ(engine::Files::SetDataFolder(dataDir.Path() / "file"), "Not a directory");
  EXPECT_FALSE(SaveSystem::SavePlayerData(PlayerData{}));
  EXPECT_TRUE(log.Texts().empty()) << "the start says so once, for the whole folder";
  EXPECT_EQ(SaveSystem::Problem(), "the data folder cannot be written (Not a directory)");
}

}  // namespace
