/*
 * Connects a component to its owner object and the running engine. Enable changes go to the
 * engine, which decides whether OnEnable or OnDisable is due, while routines and timers go to the
 * scheduler with the component as their owner. AttachTo must have set the owner before transform()
 * or Siblings() is used. Named operations stay in the component and run through SafeCall.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::Name() const {
  // The function returns a reference, so the fallback for an unattached component must outlive the
  // call.
  static const std::string none;
  return owner_ ? owner_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && Engine::Exists()) Engine::Current().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Current().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().scheduler().Stop(id); }

void Component::StopAllRoutines() { Engine::Current().scheduler().StopAll(*this); }

void Component::InvokeRepeating(std::function<void()> fn, float firstDelay, float period) {
  Engine::Current().scheduler().AddTimer(*this, std::move(fn), firstDelay, period, true);
}

void Component::Invoke(std::function<void()> fn, float delay) {
  Engine::Current().scheduler().AddTimer(*this, std::move(fn), delay, 0, false);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelTimers(*this); }

void Component::RegisterOperation(std::string name, std::function<void()> fn) {
  operations_.emplace_back(std::move(name), std::move(fn));
}

bool Component::CallOperation(const std::string& name) {
  for (auto& [n, fn] : operations_)
    if (n == name) {
      // Growing operations_ could relocate the stored function while it runs. With duplicate names
      // the first registered wins.
      auto call = fn;  // the operation may register others
      Engine::SafeCall(*this, name.c_str(), call);
      return true;
    }
  return false;
}

const std::vector<std::unique_ptr<Component>>& Component::Siblings() const { return owner_->Components(); }

}  // namespace engine
