#pragma once
// Notification: a static multicast signal with handles; tolerant of removal during dispatch.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast notification. Add returns a handle for Remove. A handler removed while the
/// notification is raised is not called afterwards in that raise; one added is not called by it.
template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;

  Handle Add(Handler fn) {
    Handle h = ++lastHandle_;
    handlers_.push_back({h, std::move(fn)});
    return h;
  }
  /// Removes a handler; unknown handles are ignored.
  void Remove(Handle h) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == h) {
        handlers_.erase(it);
        return;
      }
  }
  void RemoveAll() { handlers_.clear(); }
  bool HasHandlers() const { return !handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  /// Calls every handler present when the raise began and still present when its turn comes.
  void Raise(Args... args) {
    std::vector<Handle> order;
    order.reserve(handlers_.size());
    for (auto& [h, fn] : handlers_) order.push_back(h);
    for (Handle h : order) {
      Handler fn;
      for (auto& [hh, f] : handlers_)
        if (hh == h) { fn = f; break; }
      if (fn) fn(args...);
    }
  }

 private:
  std::vector<std::pair<Handle, Handler>> handlers_;
  Handle lastHandle_ = 0;
};

/// Removes a handler from a notification when it goes out of scope.
template <class... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Notification<Args...>& n, typename Notification<Args...>::Handler fn)
      : n_(&n), h_(n.Add(std::move(fn))) {}
  Subscription(Subscription&& o) noexcept : n_(std::exchange(o.n_, nullptr)), h_(o.h_) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      n_ = std::exchange(o.n_, nullptr);
      h_ = o.h_;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (n_) n_->Remove(h_);
    n_ = nullptr;
  }

 private:
  Notification<Args...>* n_ = nullptr;
  typename Notification<Args...>::Handle h_ = 0;
};

}  // namespace engine
