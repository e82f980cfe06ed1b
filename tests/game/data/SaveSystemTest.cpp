// The save file on disk: missing, written, rewritten, and damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
  const std::string full = (std::filesystem::weakly_canonical(dataDir.Path()) / "playerData.gl").string();
  EXPECT_EQ(SaveSystem::Path().string(), full);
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

}  // namespace
