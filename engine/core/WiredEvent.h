#pragma once
// WiredEvent: an event whose listeners are wired by content (the "editor") and/or added by code.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// An event wired by content. Invoke calls the wired listeners, then the code listeners, each in
/// the order added. RemoveAllListeners removes only code listeners. Assigning a whole WiredEvent
/// replaces all its listeners. Listeners may add or remove listeners while it is invoked; such
/// changes take effect from the next Invoke.
template <class... Args>
class WiredEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a wired listener (what an editor would bind). Content use.
  void Wire(Listener fn) { wired_.push_back(std::move(fn)); }
  /// Wires a member function of a component or asset; skipped once the target is destroyed.
  template <class T, class... Params>
  void Wire(Ref<T> target, void (T::*method)(Params...)) {
    wired_.push_back([target, method](Args... args) {
      if (T* t = target.get()) (t->*method)(args...);
    });
  }
  /// Wires a member function with its arguments fixed at wiring time (like an editor's constant).
  template <class T, class... Params, class... Bound>
    requires(sizeof...(Bound) > 0)
  void Wire(Ref<T> target, void (T::*method)(Params...), Bound... bound) {
    wired_.push_back([target, method, bound...](Args...) {
      if (T* t = target.get()) (t->*method)(bound...);
    });
  }

  /// Wires a member function of an object the caller holds directly.
  template <class T, class... Params, class... Bound>
  void Wire(T& target, void (T::*method)(Params...), Bound... bound) {
    Wire(Ref<T>(target), method, bound...);
  }

  /// Adds a code listener.
  void AddListener(Listener fn) { code_.push_back(std::move(fn)); }
  /// Removes every code listener; wired listeners stay.
  void RemoveAllListeners() { code_.clear(); }

  /// Calls wired listeners then code listeners, in the order added.
  void Invoke(Args... args) const {
    if (wired_.empty() && code_.empty()) return;
    // Copies keep the walk stable when a listener changes the lists.
    auto wired = wired_;
    auto code = code_;
    for (auto& fn : wired) fn(args...);
    for (auto& fn : code) fn(args...);
  }

  std::size_t WiredCount() const { return wired_.size(); }
  std::size_t ListenerCount() const { return code_.size(); }
  bool Empty() const { return wired_.empty() && code_.empty(); }

 private:
  std::vector<Listener> wired_;
  std::vector<Listener> code_;
};

}  // namespace engine
