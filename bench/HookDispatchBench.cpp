// Cost of the engine's hook dispatch against a bare loop of virtual calls over the same components.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int OBJECTS = 1000;

struct Counter : engine::Component {
  int frames = 0, steps = 0;
  void OnFrame() override { benchmark::DoNotOptimize(++frames); }
  void OnPhysicsStep() override { benchmark::DoNotOptimize(++steps); }
};

struct World {
  engine::Runtime runtime{engine::RuntimeDef::EngineOnly()};
  engine::Engine& engine = runtime.engine();
  std::vector<Counter*> counters;
  World() {
    engine.Scenes().Register(0, "Bench", [this](engine::Scene& s) {
      for (int i = 0; i < OBJECTS; ++i) counters.push_back(&s.CreateObject("o").AddComponent<Counter>());
    });
    engine.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
    engine.Frame(0.0f);  // starts everything
  }
};

void BareLoop(const std::vector<engine::Component*>& comps) {
  for (auto* c : comps) c->OnPhysicsStep();
  for (auto* c : comps) c->OnFrame();
  benchmark::ClobberMemory();
}

// Seconds per call of `fn`, best of a few rounds.
template <class F>
double SecondsPer(F fn) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) fn();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 2000;
    best = std::min(best, s);
  }
  return best;
}

// One frame with exactly one physics step: OnPhysicsStep + OnFrame for every component.
// Also reports the ratio to the bare loop of the same virtual calls (goal: at most 2), after
// checking that a frame makes exactly those calls.
void BM_EngineHookDispatch(benchmark::State& state) {
  World w;
  for (auto _ : state) w.engine.Frame(0.02f);
  state.counters["ns_per_call"] =
      benchmark::Counter(2.0 * OBJECTS * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::vector<engine::Component*> comps(w.counters.begin(), w.counters.end());
  auto calls = [&] {
    long long n = 0;
    for (const Counter* c : w.counters) n += c->frames + c->steps;
    return n;
  };
  const long long before = calls();
  w.engine.Frame(0.02f);
  const long long byFrame = calls() - before;
  BareLoop(comps);
  if (byFrame != 2 * OBJECTS || calls() - before != 4 * OBJECTS) {
    state.SkipWithError("a frame did not make one OnPhysicsStep and one OnFrame per component");
    return;
  }
  double engineFrame = SecondsPer([&] { w.engine.Frame(0.02f); });
  double bare = SecondsPer([&] { BareLoop(comps); });
  benchgoals::Ratio(state, engineFrame / bare, 2);
}
BENCHMARK(BM_EngineHookDispatch);

// The floor: the same two virtual calls on the same objects, nothing else.
void BM_BareVirtualCalls(benchmark::State& state) {
  World w;
  std::vector<engine::Component*> comps(w.counters.begin(), w.counters.end());
  for (auto _ : state) BareLoop(comps);
  state.counters["ns_per_call"] =
      benchmark::Counter(2.0 * OBJECTS * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualCalls);

}  // namespace
