#pragma once
// SceneManager: the registered scene list, loading (at once or in the background) and lookups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WiredEvent.h"

namespace engine {

class Engine;

/// Builds a scene's objects (what an editor saves as a scene file).
using SceneBuilder = std::function<void(Scene&)>;
/// Builds an object tree in a scene and returns its root (what an editor saves as a prefab).
using Prefab = std::function<GameObject&(Scene&)>;

enum class LoadSceneMode {
  Single,    ///< unload every loaded scene (not the persistent one), then load
  Additive,  ///< load beside the scenes already loaded
};

/// A background scene load. Done on a later frame, never inside a hook.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  /// 0 when requested, 0.9 while loading, 1 when done.
  float Progress() const { return progress_; }
  /// The loaded scene once done.
  Scene* LoadedScene() const { return scene_; }
  /// Raised once when the load is done.
  WiredEvent<> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
  float progress_ = 0;
  Scene* scene_ = nullptr;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Registers a scene under its name at a position of the scene list.
  void Register(int position, std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;
  /// Name of the scene at a position of the list, empty if none.
  std::string NameAt(int position) const;
  /// Position of a registered scene, -1 if unknown.
  int PositionOf(const std::string& name) const;
  /// Names of the registered scenes in list order.
  std::vector<std::string> RegisteredNames() const;

  /// Loads a scene at once: carried out at the start of the next frame (that frame stalls).
  /// Unknown names are logged as errors and ignored.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int position, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene in the background: completes at the start of a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads a loaded scene at the start of the next frame.
  void UnloadScene(const std::string& name);

  /// The active scene (where new objects go), or nullptr when none is loaded.
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  /// Loaded scene by name, or nullptr.
  Scene* GetScene(const std::string& name) const;
  /// Loaded scenes in load order (the persistent scene is not among them).
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  /// The scene of objects kept across loads.
  Scene& PersistentScene() { return *persistent_; }

  /// Keeps an object's root (and everything below it) alive across scene loads.
  void KeepAcrossScenes(GameObject& object);

  /// First active object with this name in any loaded scene, or nullptr.
  GameObject* Find(const std::string& name) const;
  /// First active object with this tag, or nullptr.
  GameObject* FindWithTag(const std::string& tag) const;
  /// Every active object with this tag, in scene then creation order.
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;

  /// Instantiates a prefab in the active scene; its creation hooks run at once.
  GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent = nullptr);

  /// Loads at once, wherever called from, and returns the scene (null for an unknown name).
  /// For tools, tests and benchmarks that build a scene outside the frame; inside a hook this
  /// breaks the frame's order, so game code calls LoadScene.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode);
  /// Unloads every scene including the persistent one, at once (shutdown: before the systems
  /// their components use go).
  void UnloadAll();

  /// How many frames after its request a background load completes (at least 1).
  int backgroundLoadFrames = 2;

 private:
  friend class Engine;
  /// Carries out the requested loads and unloads (the start of a frame); returns how many
  /// scenes it loaded.
  int ProcessRequests();

  struct Entry {
    int position;
    std::string name;
    SceneBuilder builder;
  };
  struct Request {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for loads at once
    int framesLeft;
  };
  const Entry* FindEntry(const std::string& name) const;
  void Unload(Scene& scene);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Request> requests_;
};

}  // namespace engine
