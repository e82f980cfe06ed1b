/*
 * Runs component-owned coroutines and timers on the engine's frame count and clocks. An awaitable
 * writes its wake condition into the promise of the coroutine that awaits; ResumeRoutines later
 * tests that condition on the innermost child and resumes it when due. Stopping or cancelling
 * marks an entry, and removal is a separate step: Sweep for routines, which holds back during a
 * walk or a routine's step, and the end of RunTimers for timers.
 */
#include "engine/core/detail/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace engine {
namespace {

// A wait of `seconds` on a clock: 0 or less waits one frame.
void WaitOn(Routine::promise_type& p, Routine::Wait clock, double now, float seconds) {
  Engine& e = Engine::Current();
  if (seconds <= 0) {
    p.wait = Routine::Wait::NextFrame;
    // At frame 10 this wakes in frame 11, so a routine started by a timer is not resumed again in
    // the same frame.
    p.wakeFrame = e.FrameCount() + 1;
  } else {
    p.wait = clock;
    p.wakeTime = now + seconds;
  }
}

}  // namespace

Scheduler::~Scheduler() { Clear(); }

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto e = std::make_unique<Entry>();
  // Ids start at 1, because 0 means an invalid routine here and no running routine in running_.
  e->id = ++lastId_;
  e->owner = Ref<Component>(owner);
  e->ownerKey = &owner;
  e->routine = std::move(routine);
  Entry* entry = e.get();
  routines_.push_back(std::move(e));
  // Copied now, as Sweep may destroy the entry if the routine ends in its first step.
  RoutineId id = entry->id;
  // The first step runs at once.
  Resume(*entry);
  Sweep();
  return id;
}

void Scheduler::Resume(Entry& e) {
  auto top = e.routine.handle();
  auto leaf = top;
  while (leaf.promise().child) leaf = leaf.promise().child;
  leaf.promise().wait = Routine::Wait::None;
  // Saved because a step can start another routine, whose first step then runs inside this one.
  RoutineId previous = running_;
  running_ = e.id;
  leaf.resume();
  running_ = previous;
  if (top.done()) {
    if (auto err = top.promise().error) {
      Component* owner = e.owner.get();
      Log::Error("Routine failed: " + detail::Describe(err), owner);
    }
    e.stop = true;
  }
}

bool Scheduler::Due(const Routine::promise_type& p) const {
  switch (p.wait) {
    case Routine::Wait::None: return false;
    case Routine::Wait::NextFrame: return engine_.FrameCount() >= p.wakeFrame;
    case Routine::Wait::GameTime: return engine_.GameTime() >= p.wakeTime;
    case Routine::Wait::RealTime: return engine_.RealTime() >= p.wakeTime;
  }
  return false;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) e->stop = true;
  Sweep();
}

// Matches by address and never follows ownerKey, so the comparison does not depend on the Ref
// still being set.
void Scheduler::StopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e->ownerKey == &owner) e->stop = true;
  Sweep();
}

int Scheduler::CountFor(const Component& owner) const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& e) {
    return e->ownerKey == &owner && !e->stop;
  }));
}

void Scheduler::AddTimer(Component& owner, std::function<void()> fn, float firstDelay, float period, bool repeat) {
  auto t = std::make_unique<Timer>();
  t->owner = Ref<Component>(owner);
  t->ownerKey = &owner;
  t->fn = std::move(fn);
  t->next = engine_.GameTime() + std::max(0.0f, firstDelay);
  t->period = period;
  t->repeat = repeat;
  timers_.push_back(std::move(t));
}

void Scheduler::CancelTimers(const Component& owner) {
  for (auto& t : timers_)
    if (t->ownerKey == &owner) t->cancelled = true;
}

void Scheduler::RunTimers() {
  ++iterating_;
  // Timers added by a callback wait for the next call; t stays valid when the vector grows, since
  // it holds pointers.
  const std::size_t n = timers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i].get();
    // A long frame catches up on missed periods, within reason.
    for (int calls = 0; calls < 16 && !t->cancelled && engine_.GameTime() >= t->next; ++calls) {
      Component* owner = t->owner.get();
      if (!owner) {
        t->cancelled = true;
        break;
      }
      // Updated before the call. With next 1.0, period 0.5 and game time 2.2 the timer fires for
      // 1.0, 1.5 and 2.0, leaving next at 2.5. After 16 calls any periods left stay due for the
      // next frame. A repeating timer with period 0 fires once.
      if (t->repeat && t->period > 0) {
        t->next += t->period;
      } else {
        t->cancelled = true;
      }
      auto fn = t->fn;  // the call may cancel (and so clear) this timer
      Engine::SafeCall(*owner, "timer", fn);
    }
  }
  --iterating_;
  std::erase_if(timers_, [](const auto& t) { return t->cancelled || !t->owner; });
}

void Scheduler::ResumeRoutines() {
  ++iterating_;
  // Indexes stay good during the walk: new routines join at the end, and Sweep does nothing while
  // iterating_ is above 0.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = routines_[i].get();
    if (e->stop || !e->owner) continue;
    auto leaf = e->routine.handle();
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (Due(leaf.promise())) Resume(*e);
  }
  --iterating_;
  Sweep();
}

void Scheduler::Sweep() {
  if (iterating_ > 0 || running_ != 0) return;
  // Destroying a frame can run destructors that start or stop routines; take the dead ones out first.
  std::vector<std::unique_ptr<Entry>> dead;
  for (auto& e : routines_)
    if (e->stop || !e->owner) dead.push_back(std::move(e));
  // Moved-from slots are null; dropping them before dead.clear() leaves the list whole for
  // destructors that call back in.
  std::erase_if(routines_, [](const auto& e) { return !e; });
  dead.clear();
}

void Scheduler::Clear() {
  // Moved out first, so a destructor that calls Stop or StopAll finds an empty list, not one being
  // cleared.
  auto routines = std::move(routines_);
  routines.clear();
  timers_.clear();
}

// --- awaitables ---

void NextFrame::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.wait = Routine::Wait::NextFrame;
  p.wakeFrame = Engine::Current().FrameCount() + 1;
}

void Seconds::await_suspend(Routine::Handle h) noexcept {
  WaitOn(h.promise(), Routine::Wait::GameTime, Engine::Current().GameTime(), seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) noexcept {
  WaitOn(h.promise(), Routine::Wait::RealTime, Engine::Current().RealTime(), seconds);
}

}  // namespace engine
