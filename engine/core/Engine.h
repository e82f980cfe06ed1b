#pragma once
// Engine: owns the scenes, runs the frame, calls component hooks, routines, timers and tasks.
//
// Each frame, with frame time dt (scaled) and physics step h:
//  1. scene loads requested earlier are carried out;
//  2. OnStart for every enabled component of an active object that has not started yet;
//  3. physics, while the accumulator holds a step (at most maxStepsPerFrame): every
//     OnPhysicsStep, then each system's PhysicsStep (world step, poses, contacts);
//  4. every OnFrame, then each system's LateFrame;
//  5. due timers, then due routines, then work posted back to the main thread (tasks);
//  6. pending destroys; then each system's EndFrame.
// Rendering is the caller's (the Runtime renders after Frame).
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class EngineSystem;
class Scheduler;
namespace detail {
struct EngineInternals;
class Registry;
}  // namespace detail

/// Plain settings handed to the engine.
struct EngineSettings {
  float fixedStep = 0.02f;     ///< physics step, seconds
  int maxStepsPerFrame = 8;    ///< steps beyond this in one frame are dropped
  bool manualClock = true;     ///< real time advances only by Frame(dt) (tests, --dt runs)
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that is running. There is one at a time.
  static Engine& Current();
  static bool Exists();

  /// Runs one frame of `dt` real seconds (scaled by the time scale for game time).
  void Frame(float dt);

  SceneManager& Scenes() { return *scenes_; }
  const EngineSettings& Settings() const { return settings_; }

  // --- time ---
  float DeltaTime() const { return inPhysics_ ? settings_.fixedStep : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return clock_->Now(); }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysics_; }
  /// The manual clock when settings.manualClock is on, else nullptr.
  ManualClock* Manual() { return manual_; }

  // --- systems ---
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  // --- quitting ---
  /// Asks the app to end after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  /// Calls OnQuit on every component of every active object (once).
  void RunQuitHooks();

  // --- destroying ---
  /// Destroys an object and everything below it at the end of this frame.
  void Destroy(GameObject& object);
  /// Destroys a component at the end of this frame.
  void Destroy(Component& component);
  /// Destroys an object and everything below it at once, running OnDisable and OnDestroy. Scene
  /// unloading uses it; game code asks for Destroy, which waits for the end of the frame.
  void DestroyImmediate(GameObject& object);
  /// True while a CreationBatch holds the creation hooks back.
  bool InBatch() const { return batchDepth_ > 0; }

  /// Calls `fn`, logging (not throwing) anything that escapes it, with `c` as context.
  template <class F>
  static void SafeCall(Component& c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportFailure(c, hook, e.what());
    } catch (...) {
      ReportFailure(c, hook, "unknown exception");
    }
  }
  static void ReportFailure(Component& c, const char* hook, const char* what);

 private:
  friend class Component;
  friend class CreationBatch;
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  friend struct detail::EngineInternals;

  // --- lifecycle: what objects, components and scenes tell the engine ---
  void BeginBatch();
  void EndBatch();
  void ObjectCreated(GameObject& object);
  void ComponentAdded(Component& component);
  void ActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void EnabledChanged(Component& component);
  Scheduler& scheduler() { return *scheduler_; }

  void CreateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void StartPending();
  /// Calls `hook` on every live, started component whose class has the hook (`wanted`).
  template <class Hook>
  void Dispatch(const char* name, bool Component::State::*wanted, Hook hook);
  void DispatchPhysicsStep();
  void DispatchFrame();
  void ProcessDestroys();
  void DestroyComponentNow(Component& c);
  void Compact();

  EngineSettings settings_;
  std::unique_ptr<detail::Registry> registry_;  ///< outlives the scenes, whose components leave it
  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_ = nullptr;
  ManualClock* manual_ = nullptr;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<EngineSystem*> systems_;

  std::vector<Component*> live_;  ///< enabled components of active objects with a per-frame hook; null = free slot
  bool liveHoles_ = false;
  int dispatching_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;

  double accumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inPhysics_ = false;
  bool quitRequested_ = false;
  bool quitHooksRan_ = false;
};

// --- game-facing shorthands on the current engine ---

/// Destroys an object (and its children) at the end of this frame.
void Destroy(GameObject& object);
/// Destroys a component at the end of this frame.
void Destroy(Component& component);
/// Keeps an object's root alive across scene loads.
void KeepAcrossScenes(GameObject& object);
/// Instantiates a prefab in the active scene; creation hooks run at once.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

}  // namespace engine
