/*
 * Owns a scene's objects in one flat list in creation or adoption order, while the parent links
 * live in the transforms. Moving a tree between scenes therefore means moving the ownership of
 * each object, which Take and Adopt do together.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int position)
    : engine_(engine), name_(std::move(name)), position_(position) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  // Parenting comes before ObjectCreated, so the engine is told of an object already in its place.
  if (parent) ref.transform().SetParent(&parent->transform(), false);
  engine_.ObjectCreated(ref);
  return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().Parent()) out.push_back(o.get());
  return out;
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->Name() == name && o->ActiveInHierarchy() && !o->DestroyPending()) return o.get();
  return nullptr;
}

// Releases this one object and leaves its transform links alone; null means it is not owned here.
std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  auto out = std::move(*it);
  objects_.erase(it);
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->SetScene(*this);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  // Children come along.
  for (Transform* child : raw->transform().Children()) {
    Scene& from = child->gameObject().scene();
    if (&from != this) {
      // The recursion brings grandchildren too.
      auto owned = from.Take(child->gameObject());
      if (owned) Adopt(std::move(owned));
    }
  }
}

}  // namespace engine
