// Saving and loading a well-played record (100 level results, 5 shops of 20 items): the atomic save
// against a bare write + fsync + rename + folder fsync of the same bytes (goal: at most 1.5 times), and the load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/BenchGoals.h"
#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveSystem.h"

namespace {

game::PlayerData BigRecord() {
  game::PlayerData p;
  p.Highscores.emplace();
  for (int i = 0; i < 100; ++i) p.Highscores->push_back(static_cast<float>(i % 11) / 10.0f);
  p.equippedStoreItems.emplace();
  p.ownedStoreItems.emplace();
  for (int s = 0; s < 5; ++s) {
    p.equippedStoreItems->push_back(s);
    std::vector<bool> flags;
    for (int i = 0; i < 20; ++i) flags.push_back((i + s) % 3 == 0);
    p.ownedStoreItems->push_back(flags);
  }
  p.resetPlayerDataDoneOnVersion = p.resetShopsDoneOnVersion = p.resetNameCooldownOnVersion = "0.6.0";
  p.Money = 1234;
  p.EndlessHighscore = 98765.5f;
  p.NameChanged = engine::DateTime::Now();
  return p;
}

using Folder = benchfolder::DataFolder;

// What an atomic replace costs at the least: write, flush to disk, rename (and, when asked, the
// flush of the folder that makes the rename itself durable, as the game's saves do).
void BareWrite(const std::filesystem::path& dir, const std::string& bytes, bool syncFolder = false) {
  std::filesystem::path tmp = dir / "bare.tmp", target = dir / "bare.gl";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
  ::rename(tmp.c_str(), target.c_str());
  if (syncFolder) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class F>
double SecondsPer(F fn, int n) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n);
  }
  return best;
}

void BM_AtomicSave(benchmark::State& state) {
  Folder folder;
  game::PlayerData p = BigRecord();
  for (auto _ : state) game::SaveSystem::SavePlayerData(p);
  std::string bytes = p.Serialize();
  state.counters["bytes"] = static_cast<double>(bytes.size());
  // The bare write writes what the save does: the file the save left holds the same bytes.
  BareWrite(folder.path, bytes);
  if (ReadFile(folder.path / "bare.gl") != ReadFile(game::SaveSystem::Path())) {
    state.SkipWithError("the save and the bare write wrote different bytes");
    return;
  }
  double save = SecondsPer([&] { game::SaveSystem::SavePlayerData(p); }, 50);
  double bare = SecondsPer([&] { BareWrite(folder.path, bytes); }, 50);
  double bareSynced = SecondsPer([&] { BareWrite(folder.path, bytes, true); }, 50);
  state.counters["us_per_save"] = save * 1e6;
  state.counters["us_per_bare_write"] = bare * 1e6;
  // The save flushes the folder too, so the bare write that does the same work is the synced one.
  benchgoals::Ratio(state, save / bareSynced, 1.5);
  state.counters["ratio_to_bare_without_folder_sync"] = save / bare;
}
// Wall time: the cost is the wait for the disk, not the CPU.
BENCHMARK(BM_AtomicSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareWriteFsyncRename(benchmark::State& state) {
  Folder folder;
  std::string bytes = BigRecord().Serialize();
  for (auto _ : state) BareWrite(folder.path, bytes);
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareWriteFsyncRenameFolderSync(benchmark::State& state) {
  Folder folder;
  std::string bytes = BigRecord().Serialize();
  for (auto _ : state) BareWrite(folder.path, bytes, true);
}
BENCHMARK(BM_BareWriteFsyncRenameFolderSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Serialize(benchmark::State& state) {
  game::PlayerData p = BigRecord();
  for (auto _ : state) benchmark::DoNotOptimize(p.Serialize());
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  Folder folder;
  game::SaveSystem::SavePlayerData(BigRecord());
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveSystem::LoadPlayerData());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
