// A process that saves in a loop, killed with SIGKILL at random moments as a crash or the system
// would stop it: every kill leaves the complete old or the complete new record, and the next start
// leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/data/SaveSystem.h"
#include "tests/support/EngineTest.h"

using game::PlayerData;
using game::SaveSystem;

namespace {

// Record n differs from its neighbours in every part and in its length, so a file that mixed two
// records, or lost its end, could not pass for either.
PlayerData Record(int n) {
  PlayerData p;
  p.Money = n;
  p.EndlessHighscore = static_cast<float>(n);
  p.Highscores = std::vector<float>(static_cast<std::size_t>(n % 40), 0.25f);
  p.resetShopsDoneOnVersion = std::string(static_cast<std::size_t>(n % 500), 'v');
  return p;
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

TEST(SaveKillTest, EveryKillLeavesTheOldOrTheNewRecordAndTheNextStartNoTemporary) {
  constexpr int KILLS = 200;
  testsupport::TempDir dir;
  engine::Log::SetStderr(false);
  ASSERT_EQ(engine::Files::SetDataFolder(dir.Path()), "");
  ASSERT_TRUE(SaveSystem::SavePlayerData(Record(0)));

  // Kills spread over a few saves' time land before, inside and between writes.
  const auto t0 = std::chrono::steady_clock::now();
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(SaveSystem::SavePlayerData(Record(n)));
  const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 5;
  std::mt19937 random(20260105);
  std::uniform_int_distribution<long> delay(0, 3 * std::max<long>(perSave.count(), 200));

  int last = 5, kills = 0, killedMidWrite = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (kills < KILLS && std::chrono::steady_clock::now() < deadline) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = last + 1;; ++n) SaveSystem::SavePlayerData(Record(n));
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ++kills;

    auto bytes = engine::Files::ReadAll(SaveSystem::Path());
    ASSERT_TRUE(bytes.has_value()) << "kill " << kills << " left no save file";
    PlayerData saved;
    ASSERT_NO_THROW(saved = PlayerData::Deserialize(*bytes)) << "kill " << kills << " left a damaged save file";
    ASSERT_EQ(saved, Record(saved.Money)) << "kill " << kills;
    ASSERT_GE(saved.Money, last) << "kill " << kills << " brought back an older record";
    last = saved.Money;

    for (const auto& name : Names(dir.Path())) killedMidWrite += engine::Files::IsTemporaryName(name);
    engine::Files::SetDataFolder(dir.Path());  // what the next start does first
    ASSERT_EQ(Names(dir.Path()), std::set<std::string>{"playerData.gl"}) << "after kill " << kills;
  }
  EXPECT_EQ(kills, KILLS) << "the campaign ran out of time";
  EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a save";
  EXPECT_GT(last, 5) << "no save finished between the kills";
}

}  // namespace
