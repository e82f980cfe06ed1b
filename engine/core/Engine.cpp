/*
 * Drives the life of components through the flags in Component::State. Creation, activation and
 * enable changes lead to CreateComponent and EnableComponent, which put a component on
 * pendingStart_ and, if it has a per-frame hook, in live_; StartPending and Dispatch then walk
 * those lists each frame. Destroy only marks and queues, and ProcessDestroys later runs the final
 * hooks and frees the memory. Hooks may create, disable or destroy anything, so the walks use
 * indexes, Refs or copied lists and check the flags again after a hook.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/detail/MainThread.h"
#include "engine/core/detail/Registry.h"
#include "engine/core/detail/Scheduler.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings_(settings), registry_(std::make_unique<detail::Registry>()) {
  assert(!current && "one engine at a time");
  // Set before the scheduler and scenes are built, so Engine::Current() already works during their
  // construction.
  current = this;
  MainThread::Claim();
  if (settings_.manualClock) {
    auto m = std::make_unique<ManualClock>();
    manual_ = m.get();
    ownedClock_ = std::move(m);
  } else {
    ownedClock_ = std::make_unique<SteadyClock>();
  }
  clock_ = ownedClock_.get();
  scheduler_ = std::make_unique<Scheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Unloading runs hooks that may use the scheduler or Engine::Current(), so both must still be
  // there. Destroys those hooks ask for are handled next.
  scenes_->UnloadAll();
  ProcessDestroys();
  scheduler_->Clear();
  TaskRegistry::DestroyAll();
  MainThread::Clear();
  // Reset by hand because member order alone would destroy the scheduler before the scenes.
  scenes_.reset();
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

// The engine keeps a bare pointer, so a system must be removed before it dies. Frame iterates over
// this list directly, so it must not change from inside a system's callback.
void Engine::AddSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::ReportFailure(Component& c, const char* hook, const char* what) {
  Log::Error(std::string("Unhandled exception in ") + hook + ": " + what, &c);
}

// --- the frame ---

void Engine::Frame(float dt) {
  if (dt < 0) dt = 0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  gameTime_ += deltaTime_;
  // The manual clock gets the unscaled time: with dt 0.1 and time scale 0.5, real time moves by
  // 0.1 and game time by 0.05.
  if (manual_) manual_->Advance(dt);
  for (EngineSystem* s : systems_) s->BeginFrame(dt);

  // 1. scene loads
  if (scenes_->ProcessRequests() > 0)
    for (EngineSystem* s : systems_) s->ScenesLoaded();
  // 2. starts
  StartPending();
  // 3. physics
  accumulator_ += deltaTime_;
  const double h = settings_.fixedStep;
  int steps = 0;
  // The small tolerance keeps rounding error from delaying a step that is due. With a step of
  // 0.02, an accumulator of 0.05 runs two steps and carries 0.01 over.
  while (accumulator_ + 1e-9 >= h && steps < settings_.maxStepsPerFrame) {
    // While this is set, DeltaTime() returns the fixed step instead of the frame time.
    inPhysics_ = true;
    DispatchPhysicsStep();
    for (EngineSystem* s : systems_) s->PhysicsStep(settings_.fixedStep);
    inPhysics_ = false;
    accumulator_ -= h;
    ++steps;
  }
  // At the default settings, 0.25 s runs 8 steps, leaving 0.09; whole steps are dropped and about
  // 0.01 stays.
  if (accumulator_ >= h) accumulator_ = std::fmod(accumulator_, h);  // dropped: too far behind
  // The tolerance above can leave a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  // 4. frame hooks
  DispatchFrame();
  for (EngineSystem* s : systems_) s->LateFrame(deltaTime_);
  // 5. timers, routines, posted work
  scheduler_->RunTimers();
  scheduler_->ResumeRoutines();
  MainThread::Drain();
  // 6. destroys
  ProcessDestroys();
  for (EngineSystem* s : systems_) s->EndFrame(deltaTime_);
  Compact();
}

void Engine::StartPending() {
  // An OnStart that enables other components appends to this list, so they start in the same pass;
  // the size is therefore read again each time.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    auto& st = c->EngineState();
    // A component disabled before its start is skipped here and queued again by EnableComponent.
    // One queued twice is caught by the started flag.
    if (st.started || !st.enabledHookCalled || st.destroyPending || c->gameObject().DestroyPending()) continue;
    st.started = true;
    SafeCall(*c, "OnStart", [c] { c->OnStart(); });
  }
  pendingStart_.clear();
}

template <class Hook>
void Engine::Dispatch(const char* name, bool Component::State::*wanted, Hook hook) {
  // Keeps Compact from moving slots while a walk is under way.
  ++dispatching_;
  // Components enabled during the walk wait for the next one (they have not started yet anyway).
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // An earlier hook in this walk may have disabled the component, which empties its slot.
    if (!c) continue;
    const auto& st = c->EngineState();
    // live_ holds components with either per-frame hook, so one that overrides only OnPhysicsStep
    // is passed over in the OnFrame walk.
    if (!(st.*wanted) || !st.started || st.destroyPending) continue;
    try {
      hook(*c);
    } catch (const std::exception& e) {
      ReportFailure(*c, name, e.what());
    } catch (...) {
      ReportFailure(*c, name, "unknown exception");
    }
  }
  --dispatching_;
}

void Engine::DispatchPhysicsStep() {
  Dispatch("OnPhysicsStep", &Component::State::stepped, [](Component& c) { c.OnPhysicsStep(); });
}

void Engine::DispatchFrame() {
  Dispatch("OnFrame", &Component::State::framed, [](Component& c) { c.OnFrame(); });
}

void Engine::Compact() {
  if (!liveHoles_ || dispatching_ > 0) return;
  // Order is kept: A, null, B becomes A, B, and B's liveIndex goes from 2 to 1.
  std::erase(live_, nullptr);
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->EngineState().liveIndex = static_cast<int>(i);
  liveHoles_ = false;
}

// --- creation, activation ---

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
  assert(batchDepth_ > 0);
  if (--batchDepth_ > 0) return;
  // The depth is already zero, so objects made by the hooks below get their own hooks at once
  // instead of joining this list.
  auto objects = std::move(batchObjects_);
  batchObjects_.clear();
  for (auto& ref : objects) {
    GameObject* o = ref.get();
    if (!o || o->DestroyPending() || !o->ActiveInHierarchy()) continue;
    // An object can be listed several times, once for itself and once per added component; the
    // created and enabledHookCalled flags make the repeats harmless.
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
      Component& c = *o->Components()[i];
      auto& st = c.EngineState();
      if (st.destroyed) continue;
      if (!st.created) CreateComponent(c);
      if (c.IsAlive() && c.Enabled() && !st.enabledHookCalled && o->ActiveInHierarchy() && !o->DestroyPending())
        EnableComponent(c);
    }
  }
}

void Engine::ObjectCreated(GameObject& object) {
  if (batchDepth_ > 0) batchObjects_.emplace_back(object);
}

void Engine::ComponentAdded(Component& c) {
  GameObject& o = c.gameObject();
  if (batchDepth_ > 0) {
    batchObjects_.emplace_back(o);
    return;
  }
  // On an inactive object creation waits until ActivateTree reaches it.
  if (!o.ActiveInHierarchy() || o.DestroyPending()) return;
  CreateComponent(c);
  // OnCreate may have switched the component off and on again, in which case EnabledChanged has
  // already run OnEnable.
  if (c.IsAlive() && c.Enabled() && !c.EngineState().enabledHookCalled && o.ActiveInHierarchy()) EnableComponent(c);
}

void Engine::ActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  bool now = object.ActiveInHierarchy();
  // Changing an object's own flag under an inactive parent has no effect on the hierarchy state,
  // so no hooks run.
  if (now == wasActiveInHierarchy) return;
  if (now) {
    if (batchDepth_ > 0) {
      batchObjects_.emplace_back(object);
      for (Transform* child : object.transform().Children()) batchObjects_.emplace_back(child->gameObject());
      return;
    }
    ActivateTree(object);
  } else {
    DeactivateTree(object);
  }
}

void Engine::ActivateTree(GameObject& o) {
  // An object switched off by its own flag keeps its whole subtree inactive.
  if (!o.ActiveSelf() || o.DestroyPending()) return;
  for (std::size_t i = 0; i < o.Components().size(); ++i) {
    Component& c = *o.Components()[i];
    auto& st = c.EngineState();
    if (st.destroyed) continue;
    if (!st.created) CreateComponent(c);
    if (c.IsAlive() && c.Enabled() && !st.enabledHookCalled && o.ActiveInHierarchy() && !o.DestroyPending())
      EnableComponent(c);
  }
  auto children = o.transform().Children();  // hooks may re-parent
  for (Transform* child : children) ActivateTree(child->gameObject());
}

void Engine::DeactivateTree(GameObject& o) {
  for (std::size_t i = 0; i < o.Components().size(); ++i) {
    Component& c = *o.Components()[i];
    if (c.EngineState().enabledHookCalled) DisableComponent(c);
    // Only routines end here; timers survive deactivation and are cancelled on destruction.
    scheduler_->StopAll(c);
  }
  auto children = o.transform().Children();
  for (Transform* child : children)
    if (child->gameObject().ActiveSelf()) DeactivateTree(child->gameObject());
}

void Engine::EnabledChanged(Component& c) {
  auto& st = c.EngineState();
  // Before OnCreate the flag is merely stored; whoever creates the component reads it afterwards.
  if (!st.created || st.destroyed) return;
  GameObject& o = c.gameObject();
  if (c.Enabled()) {
    if (!st.enabledHookCalled && o.ActiveInHierarchy() && !o.DestroyPending()) EnableComponent(c);
  } else if (st.enabledHookCalled) {
    DisableComponent(c);
  }
}

void Engine::CreateComponent(Component& c) {
  // Set before the call, so an OnCreate that throws is not run again.
  c.EngineState().created = true;
  SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
}

void Engine::EnableComponent(Component& c) {
  auto& st = c.EngineState();
  // The flag and the live slot are in place before OnEnable runs, so a hook that disables its own
  // component gets a proper OnDisable and frees its slot.
  st.enabledHookCalled = true;
  // Only what has a per-frame hook joins the walk (most renderers and colliders have none).
  if (st.framed || st.stepped) {
    live_.push_back(&c);
    st.liveIndex = static_cast<int>(live_.size() - 1);
  }
  if (!st.started) pendingStart_.emplace_back(c);
  SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
  auto& st = c.EngineState();
  st.enabledHookCalled = false;
  if (st.liveIndex >= 0 && st.liveIndex < static_cast<int>(live_.size()) && live_[st.liveIndex] == &c) {
    // The slot is emptied, not erased, so the other components' indexes and any running walk stay
    // valid.
    live_[st.liveIndex] = nullptr;
    liveHoles_ = true;
  }
  st.liveIndex = -1;
  SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
}

// --- destruction ---

void Engine::Destroy(GameObject& object) {
  // Also returns for a child already marked through its parent.
  if (object.DestroyPending()) return;
  object.SetDestroyPending();
  // Children go with it; mark them so nothing starts or runs on them this frame. Each is queued
  // too: one moved out from under the object before the frame ends still goes, rather than stay
  // behind marked and dead.
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().SetDestroyPending();
    for (auto& c : t->gameObject().Components()) c->EngineState().destroyPending = true;
    for (Transform* c : t->Children()) stack.push_back(c);
    // If the parent's destruction takes the child first, this Ref yields null and is skipped.
    destroyObjects_.emplace_back(t->gameObject());
  }
}

void Engine::Destroy(Component& component) {
  auto& st = component.EngineState();
  if (st.destroyPending || st.destroyed) return;
  st.destroyPending = true;
  destroyComponents_.emplace_back(component);
}

void Engine::ProcessDestroys() {
  // Final hooks may ask for more destroys, which land in the emptied queues and are handled in the
  // next round. The limit stops hooks that keep doing so; what is left waits for the next call.
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyImmediate(*o);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  auto& st = c.EngineState();
  if (st.destroyed) return;
  st.destroyPending = true;
  if (st.enabledHookCalled) DisableComponent(c);
  if (st.created) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
  // Comes after OnDestroy, so routines or timers started by that hook are dropped too.
  scheduler_->StopAll(c);
  scheduler_->CancelTimers(c);
  st.destroyed = true;
  // Refs must stop resolving before the memory is released.
  c.MarkDestroyed();
  auto owned = c.gameObject().ReleaseComponent(c);
  (void)owned;  // freed here
}

void Engine::DestroyImmediate(GameObject& root) {
  if (!root.IsAlive()) return;
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Collects parents before children. Pushing children in reverse makes the first child come out
    // first: a root with A (holding A1) and B gives root, A, A1, B.
    if (o->IsAlive() && std::find(tree.begin(), tree.end(), o) == tree.end()) tree.push_back(o);
    auto& children = o->transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : tree) {
    // The whole tree is marked before any hook runs, so lookups skip it and SetEnabled(true) in a
    // hook cannot enable anything again.
    o->SetDestroyPending();
    for (auto& c : o->Components()) c->EngineState().destroyPending = true;
  }
  for (GameObject* o : tree)
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
      Component& c = *o->Components()[i];
      // OnDisable runs across the whole tree before the first OnDestroy, and nothing is freed
      // until both passes are done, so hooks can still reach other objects in the tree.
      if (c.EngineState().enabledHookCalled) DisableComponent(c);
    }
  for (GameObject* o : tree)
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
      Component& c = *o->Components()[i];
      auto& st = c.EngineState();
      if (st.created && !st.destroyed) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
  for (GameObject* o : tree)
    for (auto& c : o->Components()) {
      scheduler_->StopAll(*c);
      scheduler_->CancelTimers(*c);
      c->EngineState().destroyed = true;
      c->MarkDestroyed();
    }
  // Detaches the root from a parent that lives on.
  if (root.transform().Parent()) root.transform().SetParent(nullptr, false);
  // Reverse order frees children before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    o->MarkDestroyed();
    auto owned = o->scene().Take(*o);
    owned.reset();
  }
}

void Engine::RunQuitHooks() {
  if (quitHooksRan_) return;
  quitHooksRan_ = true;
  // Collected first as Refs, because an OnQuit may destroy objects or change the scene lists;
  // components gone by their turn are skipped.
  std::vector<Ref<Component>> all;
  auto collect = [&](const Scene& s) {
    for (auto& o : s.Objects())
      if (o->ActiveInHierarchy())
        for (auto& c : o->Components())
          if (c->EngineState().created && !c->EngineState().destroyed) all.emplace_back(*c);
  };
  for (auto& s : scenes_->LoadedScenes()) collect(*s);
  collect(scenes_->PersistentScene());
  for (auto& ref : all)
    if (Component* c = ref.get()) SafeCall(*c, "OnQuit", [c] { c->OnQuit(); });
}

// --- shorthands ---

void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
// These shorthands go through Engine::Current(), so they need a running engine.
void Destroy(Component& component) { Engine::Current().Destroy(component); }
void KeepAcrossScenes(GameObject& object) { Engine::Current().Scenes().KeepAcrossScenes(object); }
GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
  return Engine::Current().Scenes().Instantiate(prefab, parent);
}

}  // namespace engine
