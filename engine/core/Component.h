#pragma once
// Component: behaviour attached to a GameObject, called by the engine at fixed points of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
namespace detail {
struct EngineInternals;
}

/// Base of every component. Hooks are called in the order the frame defines:
/// OnCreate (once, when its object is first active), OnEnable/OnDisable (each time it becomes
/// active and enabled / stops being so), OnStart (once, before its first frame or step),
/// OnPhysicsStep (each fixed step), OnFrame (each frame), OnDestroy (once), OnQuit (at exit).
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  /// The object's name.
  const std::string& Name() const override;

  /// The enabled flag of the component itself.
  bool Enabled() const { return enabled_; }
  /// Enables or disables; calls OnEnable/OnDisable when its object is active in the hierarchy.
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // --- hooks (override what you need) ---
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // --- routines and timers ---
  /// Starts a frame routine owned by this component; its first step runs at once. The routine
  /// ends when this component's object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  /// Stops one routine of this component (its frame is destroyed).
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls `fn` after `firstDelay` seconds of game time and then every `period` seconds, until
  /// this component is destroyed or CancelInvoke is called.
  void InvokeRepeating(std::function<void()> fn, float firstDelay, float period);
  /// Calls `fn` once after `delay` seconds of game time unless this component is destroyed first.
  void Invoke(std::function<void()> fn, float delay);
  /// Cancels every timed call of this component.
  void CancelInvoke();

  // --- operations callable by name (animation events) ---
  /// Registers an operation that animation events may call by `name`.
  void RegisterOperation(std::string name, std::function<void()> fn);
  /// Calls the operation registered under `name`; false when there is none.
  bool CallOperation(const std::string& name);

  // --- lookups on the own object (shorthands) ---
  /// First component of type T on this object, or nullptr; components pending destroy are skipped.
  template <class T>
  T* GetComponent() const;
  /// The components of this object, this one among them, in the order added.
  const std::vector<std::unique_ptr<Component>>& Siblings() const;

  /// True from the moment Destroy is asked for this component (or its object) on: it gets no
  /// more hooks and lookups skip it. It stays true once the component is gone.
  bool IsDestroyPending() const { return state_.destroyPending; }

 private:
  friend class Engine;
  friend class GameObject;
  friend struct detail::EngineInternals;

  /// The engine's bookkeeping of the hooks.
  struct State {
    bool created = false;
    bool started = false;
    bool destroyPending = false;
    bool destroyed = false;
    bool enabledHookCalled = false;  ///< OnEnable ran and OnDisable has not yet
    int liveIndex = -1;              ///< slot in the engine's dispatch list
    /// Whether its class (or a base below Component) overrides OnFrame / OnPhysicsStep; the
    /// engine calls only those.
    bool framed = true, stepped = true;
  };
  State& EngineState() { return state_; }
  const State& EngineState() const { return state_; }
  void AttachTo(GameObject& owner) { owner_ = &owner; }
  /// Marks the component destroyed for Ref purposes.
  void MarkDestroyed() { Invalidate(); }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  State state_;
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

/// The first of `components` that is a T and not pending destroy, or nullptr.
template <class T>
T* FirstComponentOf(const std::vector<std::unique_ptr<Component>>& components) {
  for (auto& c : components)
    if (!c->IsDestroyPending())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// Defined here, not beside GameObject, so that every caller sees it without GameObject.h.
template <class T>
T* Component::GetComponent() const {
  return FirstComponentOf<T>(Siblings());
}

}  // namespace engine
