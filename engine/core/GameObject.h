#pragma once
// GameObject: a named thing in a scene with a transform, a tag, a layer and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class Engine;

/// An object of a scene. Owned by its scene; refer to it with Ref<GameObject>.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// Physics layer, 0..15.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's own active flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Active and every parent active.
  bool ActiveInHierarchy() const;
  /// Activates or deactivates; runs enable/disable (and first-time create) hooks below it.
  void SetActive(bool active);

  /// Adds a component. Outside scene building its OnCreate (and OnEnable) run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // A class that keeps Component's empty OnFrame or OnPhysicsStep is not called for it: most
    // components (renderers, colliders, sources) have nothing to do each frame.
    c->EngineState().framed = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    c->EngineState().stepped = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    T& ref = *c;
    AddComponentInternal(std::move(c));
    return ref;
  }

  /// First component of type T on this object, or nullptr. Components pending destroy are skipped.
  template <class T>
  T* GetComponent() const {
    return FirstComponentOf<T>(components_);
  }
  /// Every component of type T on this object, in the order added; components pending destroy
  /// are skipped.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or below it (depth first); inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it (depth first); inactive objects only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or one of its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  /// Every component on the object, in the order added, pending destroy or not.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Calls the operation `name` registered by any component of this object (animation events).
  /// Returns the number of components that answered.
  int SendOperation(const std::string& name);

  /// True from the moment Destroy is asked for this object (or a parent) on.
  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;

  void SetDestroyPending() { destroyPending_ = true; }
  void SetScene(Scene& scene) { scene_ = &scene; }
  /// Erases a destroyed component's storage.
  std::unique_ptr<Component> ReleaseComponent(Component& c);
  void MarkDestroyed() { Invalidate(); }
  /// Called by Transform when the parent changed: a child follows its parent's scene.
  void OnParentChanged();
  void AddComponentInternal(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
