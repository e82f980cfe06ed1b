// The world's costs: rebuilding a terrain block (spline, tessellation, fill, collider) with 4 and
// with 20 segments, and one frame of the WorldTest sandbox headless (with the share of it that is
// not physics), and with drawing it offscreen at 1280 x 720.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchFolder.h"
#include "bench/BenchGoals.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/world/TerrainBlock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace {

// The engine with every system the game runs on, as the app sets it up headless.
struct Game {
  benchfolder::DataFolder data;  // the sandbox loads and saves the player's record
  Game() {
    engine::Log::SetStderr(false);
    content::AudioAssets();  // its sounds made before anything is timed
    engine::AudioClip::WaitUntilMade();
    engine::Screen::SetSize(1280, 720);
  }
  engine::Runtime runtime;
  engine::Engine& engine = runtime.engine();
};

void BM_BuildTerrainBlock(benchmark::State& state) {
  Game g;
  game::TerrainScript* block = nullptr;
  g.engine.Scenes().Register(0, "Bench", [&](engine::Scene& s) {
    content::TerrainBlockDef def;
    def.segments = static_cast<int>(state.range(0));
    block = content::MakeTerrainBlock(s, def).GetComponent<game::TerrainScript>();
  });
  g.engine.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
  g.engine.Frame(0.0f);
  for (auto _ : state) {
    block->offset += 2;  // new noise each time, as a move gives
    block->BuildTerrainBlock();
    state.PauseTiming();
    // The replaced collider leaves at the end of the frame; the step lets Box2D's broad phase
    // take in the new shape (without steps its move buffer only grows).
    g.engine.Frame(0.02f);
    state.ResumeTiming();
  }
  state.counters["outline_points"] = static_cast<double>(block->shape->Outline().size());
}
BENCHMARK(BM_BuildTerrainBlock)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

// Starts the sandbox and jumps off the ledge: about a second later the character flies.
void Launch(Game& g) {
  g.engine.Scenes().LoadSceneNow(content::WORLD_TEST_SCENE, engine::LoadSceneMode::Single);
  engine::Input::SetAxis("Jump", 1);
  g.engine.Frame(1.0f / 60);
  engine::Input::SetAxis("Jump", 0);
  for (int i = 0; i < 90; ++i) g.engine.Frame(1.0f / 60);
}

// One frame of flight, headless or drawn offscreen. Headless, the share of the frame that is not
// physics (the frame's hooks, layout, sound, the rest of the engine) has its goal: a quarter.
void BM_WorldTestFrame(benchmark::State& state) {
  Game g;
  content::RegisterScenes(g.engine.Scenes());
  Launch(g);
  const bool render = state.range(0) != 0;
  engine::OffscreenDevice dev(1280, 720);
  int frame = 0;
  double frames = 0, physics = 0;
  for (auto _ : state) {
    // Measure flight, not the character lying where it landed: start over every 4 seconds.
    if (++frame % 240 == 0) {
      state.PauseTiming();
      Launch(g);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    g.engine.Frame(1.0f / 60);
    frames += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    physics += g.runtime.physics().FrameStepSeconds();
    if (render) engine::SceneRenderer::Render(dev);
  }
  engine::Scene* scene = g.engine.Scenes().ActiveScene();
  state.counters["objects"] = scene ? static_cast<double>(scene->Objects().size()) : 0;
  state.counters["steps"] = static_cast<double>(g.runtime.physics().StepCount());
  if (!render) benchgoals::Report(state, "non_physics_share", frames > 0 ? 1 - physics / frames : 0, 0.25);
}
BENCHMARK(BM_WorldTestFrame)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond);

}  // namespace
