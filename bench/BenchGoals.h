#pragma once
// How a benchmark states a measure with its goal: two counters, NAME and NAME_goal (the largest
// value that meets it). scripts/bench collects every such pair into one table.
#include <benchmark/benchmark.h>

#include <string>

namespace benchgoals {

/// Reports `value` under `name` with the goal it must not exceed.
inline void Report(benchmark::State& state, const std::string& name, double value, double goal) {
  state.counters[name] = value;
  state.counters[name + "_goal"] = goal;
}

/// The usual pair: the engine's cost against the bare library doing the same work.
inline void Ratio(benchmark::State& state, double ratio, double goal) { Report(state, "ratio", ratio, goal); }

}  // namespace benchgoals
