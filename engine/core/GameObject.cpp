/*
 * Holds an object's own state and component list, and tells the engine when either changes so that
 * it can react. Activity is worked out by walking up the parents on each ask, not cached. Scenes
 * own objects, so reparenting across scenes hands ownership over.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 16 && "layers are 0..15");
  // Without asserts, a layer out of range becomes 0.
  layer_ = (layer >= 0 && layer < 16) ? layer : 0;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes; afterwards the old state could not be worked out.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  scene_->engine().ActiveChanged(*this, was);
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Attached and stored before the engine hears of it.
  ref.AttachTo(*this);
  components_.push_back(std::move(c));
  scene_->engine().ComponentAdded(ref);
}

std::unique_ptr<Component> GameObject::ReleaseComponent(Component& c) {
  for (auto it = components_.begin(); it != components_.end(); ++it)
    if (it->get() == &c) {
      // Ownership moves out before the erase, which would otherwise destroy the component.
      auto out = std::move(*it);
      components_.erase(it);
      return out;
    }
  return nullptr;
}

int GameObject::SendOperation(const std::string& name) {
  int answered = 0;
  // Index walk: an operation may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->EngineState().destroyed && c->CallOperation(name)) ++answered;
  }
  return answered;
}

void GameObject::OnParentChanged() {
  // A child follows its parent's scene.
  Transform* parent = transform_.Parent();
  if (parent && &parent->gameObject().scene() != scene_) {
    Scene& target = parent->gameObject().scene();
    // Ownership is held here between the two scenes.
    auto owned = scene_->Take(*this);
    if (owned) target.Adopt(std::move(owned));
  }
}

}  // namespace engine
