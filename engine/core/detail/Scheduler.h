#pragma once
// Scheduler: the engine's frame routines and repeating timers, each owned by a component.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  /// Registers a routine and runs its first step.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  /// Stops every routine of a component (object deactivated or destroyed).
  void StopAll(const Component& owner);
  /// Routines currently alive for a component.
  int CountFor(const Component& owner) const;

  void AddTimer(Component& owner, std::function<void()> fn, float firstDelay, float period, bool repeat);
  void CancelTimers(const Component& owner);

  /// Step 5: due timers, then due routines.
  void RunTimers();
  void ResumeRoutines();
  /// Destroys everything (engine shutdown).
  void Clear();

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerKey;
    Routine routine;
    bool stop = false;
  };
  struct Timer {
    Ref<Component> owner;
    const Component* ownerKey;
    std::function<void()> fn;
    double next;
    float period;
    bool repeat;
    bool cancelled = false;
  };
  void Resume(Entry& e);
  bool Due(const Routine::promise_type& p) const;
  void Sweep();

  Engine& engine_;
  std::vector<std::unique_ptr<Entry>> routines_;  // pointers stay put while routines start routines
  std::vector<std::unique_ptr<Timer>> timers_;
  RoutineId lastId_ = 0;
  RoutineId running_ = 0;  ///< routine being resumed now; stopping it is deferred
  int iterating_ = 0;
};

}  // namespace engine
