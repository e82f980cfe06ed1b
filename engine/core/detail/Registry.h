#pragma once
// Registry: the instances the engine's systems walk, by kind (cameras, renderers, canvases,
// overlays, selectables, audio sources, mixers). The engine owns it, so every engine starts with
// empty lists and nothing outlives the engine it registered with.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// The list of kind T, in the order added (empty at first).
  template <class T>
  std::vector<T*>& List() {
    const std::size_t kind = KindOf<T>();
    if (kind >= lists_.size()) lists_.resize(kind + 1);
    if (!lists_[kind]) lists_[kind] = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*lists_[kind]).items;
  }
  /// Adds `item` to its kind's list unless it is there already.
  template <class T>
  void Add(T& item) {
    auto& list = List<T>();
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
  }
  /// Removes `item` from its kind's list (nothing when absent).
  template <class T>
  void Remove(T& item) {
    std::erase(List<T>(), &item);
  }

  /// The registry of the running engine.
  static Registry& Current();
  /// The running engine's list of kind T; an empty list while no engine runs.
  template <class T>
  static const std::vector<T*>& Listed() {
    static const std::vector<T*> none;
    Registry* r = Running();
    return r ? r->List<T>() : none;
  }
  /// Adds to the running engine's list; nothing while no engine runs.
  template <class T>
  static void Enlist(T& item) {
    if (Registry* r = Running()) r->Add(item);
  }
  /// Removes from the running engine's list; nothing while no engine runs.
  template <class T>
  static void Delist(T& item) {
    if (Registry* r = Running()) r->Remove(item);
  }

 private:
  /// The running engine's registry, or nullptr.
  static Registry* Running();

  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder : Base {
    std::vector<T*> items;
  };
  static std::size_t NextKind();
  template <class T>
  static std::size_t KindOf() {
    static const std::size_t kind = NextKind();
    return kind;
  }

  std::vector<std::unique_ptr<Base>> lists_;
};

}  // namespace engine::detail
