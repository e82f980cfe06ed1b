#pragma once
// Scene: a set of objects loaded and unloaded together.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

/// A loaded scene. Owns its objects; unloading destroys them at once.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int position);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Position in the registered scene list; -1 for the persistent scene.
  int Position() const { return position_; }
  Engine& engine() const { return engine_; }

  /// Creates an object in this scene, optionally under a parent (which must be in this scene).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  /// Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  /// First active object with this name, or nullptr.
  GameObject* Find(const std::string& name) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  /// Moves an object (and its children) out of this scene.
  std::unique_ptr<GameObject> Take(GameObject& object);
  /// Adopts an object taken from another scene.
  void Adopt(std::unique_ptr<GameObject> object);

  Engine& engine_;
  std::string name_;
  int position_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
