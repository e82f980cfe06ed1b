/*
 * Queues scene loads and unloads, and carries them out in ProcessRequests, so code that asks for a
 * load keeps its own scene until then. Builders come from entries_, which stays sorted by
 * position. scenes_ holds the loaded scenes in load order, and active_ points to one of them or is
 * null. persistent_ stands apart from that list, so loading a scene in Single mode leaves its
 * objects alone. Searches for objects go through scenes_ first and persistent_ last.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <iterator>

#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "KeepAcrossScenes", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int position, std::string name, SceneBuilder builder) {
  // A name is registered once: a second Register replaces the first, even at another position.
  // This must run before name is moved from.
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
  entries_.push_back({position, std::move(name), std::move(builder)});
  // The stable sort keeps registration order among equal positions, and NameAt returns the first
  // of them.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindEntry(name) != nullptr; }

std::string SceneManager::NameAt(int position) const {
  for (auto& e : entries_)
    if (e.position == position) return e.name;
  return {};
}

int SceneManager::PositionOf(const std::string& name) const {
  const Entry* e = FindEntry(name);
  return e ? e->position : -1;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!FindEntry(name)) {
    Log::Error("Scene '" + name + "' is not in the scene list");
    return;
  }
  // A count of 1 drops to 0 in the next ProcessRequests, so the load happens there.
  requests_.push_back({Request::Kind::Load, name, mode, nullptr, 1});
}

void SceneManager::LoadScene(int position, LoadSceneMode mode) {
  std::string name = NameAt(position);
  if (name.empty()) {
    Log::Error("No scene at position " + std::to_string(position) + " of the scene list");
    return;
  }
  LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!FindEntry(name)) {
    Log::Error("Scene '" + name + "' is not in the scene list");
    return op;
  }
  // With backgroundLoadFrames at 3, two passes only report progress and the third loads. The
  // minimum of 1 treats zero or negative settings as a load on the next pass.
  requests_.push_back({Request::Kind::Load, name, mode, op, std::max(1, backgroundLoadFrames)});
  return op;
}

void SceneManager::UnloadScene(const std::string& name) {
  // The mode is a filler here, as unloading does not read it. The name is looked up only when the
  // request runs, so a scene whose load is queued earlier can be named.
  requests_.push_back({Request::Kind::Unload, name, LoadSceneMode::Additive, nullptr, 1});
}

int SceneManager::ProcessRequests() {
  // Requests made while loading (by creation hooks) wait for the next frame.
  auto requests = std::move(requests_);
  requests_.clear();
  std::vector<Request> later;
  int loaded = 0;
  for (auto& r : requests) {
    // A waiting request does not hold back those behind it, so a plain load queued after a slow
    // asynchronous one can finish first.
    if (--r.framesLeft > 0) {
      if (r.op) r.op->progress_ = 0.9f;
      later.push_back(std::move(r));
      continue;
    }
    if (r.kind == Request::Kind::Unload) {
      if (Scene* s = GetScene(r.name)) Unload(*s);
      continue;
    }
    Scene* scene = LoadSceneNow(r.name, r.mode);
    if (scene) ++loaded;
    // The result fields are set before completed is invoked, so its listeners see a finished
    // operation.
    if (r.op) {
      r.op->scene_ = scene;
      r.op->progress_ = 1;
      r.op->done_ = true;
      r.op->completed.Invoke();
    }
  }
  // Waiting requests go back in front of those added during this pass, which keeps the order in
  // which they were made.
  requests_.insert(requests_.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
  return loaded;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    Log::Error("Scene '" + name + "' is not in the scene list");
    return nullptr;
  }
  SceneBuilder builder = entry->builder;  // copy: a builder may register scenes
  int position = entry->position;
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) Unload(*scenes_.back());
  }
  scenes_.push_back(std::make_unique<Scene>(engine_, name, position));
  Scene& scene = *scenes_.back();
  // Set before the builder runs, so in Single mode an Instantiate without a parent inside the
  // builder lands in this scene. An additive load keeps the current active scene if there is one.
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  CreationBatch batch(engine_);
  if (builder) builder(scene);
  return &scene;
}

// RootObjects returns a separate list, so the loop does not walk objects_ while destruction
// shrinks it. The second loop clears whatever is left, and the scene leaves scenes_ only once it
// is empty.
void SceneManager::Unload(Scene& scene) {
  // Destroy roots first; each takes its children along.
  for (GameObject* root : scene.RootObjects()) engine_.DestroyImmediate(*root);
  while (!scene.Objects().empty()) engine_.DestroyImmediate(*scene.Objects().front());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  // Keeps the scene alive past the erase until active_ has been compared with it.
  std::unique_ptr<Scene> dying = std::move(*it);
  scenes_.erase(it);
  if (active_ == dying.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Drops pending requests first. The persistent scene is emptied but not removed, so Instantiate
// can still fall back on it.
void SceneManager::UnloadAll() {
  requests_.clear();
  while (!scenes_.empty()) Unload(*scenes_.back());
  for (GameObject* root : persistent_->RootObjects()) engine_.DestroyImmediate(*root);
  while (!persistent_->Objects().empty()) engine_.DestroyImmediate(*persistent_->Objects().front());
}

// If a scene was loaded twice additively, the earliest copy is found, so an unload request removes
// that one. The persistent scene is not searched.
Scene* SceneManager::GetScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneManager::KeepAcrossScenes(GameObject& object) {
  // The whole tree moves, even when a child is passed in, because Adopt follows links downwards
  // only.
  GameObject& root = object.transform().Root().gameObject();
  if (&root.scene() == persistent_.get()) return;
  auto owned = root.scene().Take(root);
  if (owned) persistent_->Adopt(std::move(owned));
}

GameObject* SceneManager::Find(const std::string& name) const {
  for (auto& s : scenes_)
    if (GameObject* o = s->Find(name)) return o;
  return persistent_->Find(name);
}

GameObject* SceneManager::FindWithTag(const std::string& tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> SceneManager::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  auto scan = [&](const Scene& s) {
    for (auto& o : s.Objects())
      if (o->Tag() == tag && o->ActiveInHierarchy() && !o->DestroyPending()) out.push_back(o.get());
  };
  for (auto& s : scenes_) scan(*s);
  scan(*persistent_);
  return out;
}

GameObject& SceneManager::Instantiate(const Prefab& prefab, GameObject* parent) {
  // The parent's scene comes before the active one, so parent and child share a scene.
  Scene* scene = parent ? &parent->scene() : active_;
  if (!scene) scene = persistent_.get();
  CreationBatch batch(engine_);
  GameObject& root = prefab(*scene);
  if (parent) root.transform().SetParent(&parent->transform(), false);
  return root;
}

GameObject& SceneManager::Instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent) {
  Scene* scene = parent ? &parent->scene() : active_;
  if (!scene) scene = persistent_.get();
  // Declared before the prefab runs and destroyed on return, so the batch spans creation,
  // parenting and placement.
  CreationBatch batch(engine_);
  GameObject& root = prefab(*scene);
  if (parent) root.transform().SetParent(&parent->transform(), false);
  root.transform().SetPositionAndRotation(position, rotation);
  return root;
}

}  // namespace engine
