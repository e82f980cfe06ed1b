// No drift: 100,000 frames of WorldTest flight headless (the sandbox started over and the jump
// taken every ten seconds), in ten blocks. The last block may cost no more time per frame than
// the second, nor hold more memory: what grows with play is a leak or a list that is never cut.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/BenchFolder.h"
#include "bench/BenchGoals.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int FRAMES = 100000, BLOCKS = 10, RESTART_EVERY = 600;

// Resident memory now, MiB.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HundredThousandFlightFrames(benchmark::State& state) {
  benchfolder::DataFolder data;
  content::AudioAssets();
  engine::AudioClip::WaitUntilMade();
  engine::Screen::SetSize(1280, 720);
  engine::Runtime runtime;
  engine::Engine& e = runtime.engine();
  content::RegisterScenes(e.Scenes());
  double firstMs = 0, lastMs = 0, secondRss = 0, lastRss = 0, worstMs = 0;
  for (auto _ : state) {
    double blockMs[BLOCKS] = {}, blockRss[BLOCKS] = {};
    for (int b = 0; b < BLOCKS; ++b) {
      double seconds = 0;
      for (int i = 0; i < FRAMES / BLOCKS; ++i) {
        const int frame = b * (FRAMES / BLOCKS) + i;
        const int inRun = frame % RESTART_EVERY;
        if (inRun == 0) e.Scenes().LoadSceneNow(content::WORLD_TEST_SCENE, engine::LoadSceneMode::Single);
        engine::Input::SetAxis("Jump", inRun == 30 ? 1.0f : 0.0f);
        const auto t0 = std::chrono::steady_clock::now();
        runtime.Frame(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      }
      blockMs[b] = 1000 * seconds / (FRAMES / BLOCKS);
      blockRss[b] = ResidentMb();
    }
    // The first block warms up (caches fill, pools grow); the rest must stay level with the second.
    firstMs = blockMs[1];
    lastMs = blockMs[BLOCKS - 1];
    worstMs = *std::max_element(blockMs + 1, blockMs + BLOCKS);
    secondRss = blockRss[1];
    lastRss = blockRss[BLOCKS - 1];
  }
  state.counters["second_block_ms_per_frame"] = firstMs;
  state.counters["last_block_ms_per_frame"] = lastMs;
  state.counters["worst_block_ms_per_frame"] = worstMs;
  state.counters["second_block_rss_mb"] = secondRss;
  benchgoals::Report(state, "frame_time_growth", lastMs / firstMs, 1.1);
  benchgoals::Report(state, "rss_growth_mb", lastRss - secondRss, 1);
}
BENCHMARK(BM_HundredThousandFlightFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
