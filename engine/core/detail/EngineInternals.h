#pragma once
// EngineInternals: the engine's private parts, for engine code that is not a friend of Engine
// and for the engine's own white-box tests.
#include "engine/core/Engine.h"

namespace engine::detail {

struct EngineInternals {
  /// The engine's routines and timers.
  static Scheduler& SchedulerOf(Engine& engine) { return *engine.scheduler_; }
  /// The engine's lists of instances by kind.
  static Registry& RegistryOf(Engine& engine) { return *engine.registry_; }
  /// Whether the component's OnCreate has run.
  static bool Created(const Component& c) { return c.state_.created; }
  /// Whether the component's OnEnable has run and its OnDisable not since.
  static bool EnableHookRan(const Component& c) { return c.state_.enabledHookCalled; }
};

}  // namespace engine::detail
