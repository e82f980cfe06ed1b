#pragma once
// Task<T>: an asynchronous operation written as an eager C++20 coroutine.
//
//   Task<int> Leaderboard::GetPlayerRank() { auto entry = co_await service.GetEntry(); co_return entry.rank; }
//
// A Task runs at once until its first suspension. Awaiting a Deferred<T> (what a service call
// returns) suspends it until the answer has been posted back to the main thread. A Task that
// nobody awaits belongs to the engine: when it ends, a failure that escaped it is logged at error
// level with its full text. A Task made by a member function of a component (or any engine Object)
// is owned by it: if the owner is gone when an answer arrives, the Task is dropped, not resumed.
// Coroutine rules as for routines: member or free functions, parameters by value.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

struct TaskPromiseBase {
  std::shared_ptr<LifeToken> owner;  ///< null for free functions and static operations
  TaskPromiseBase* parent = nullptr;  ///< promise of the task awaiting this one
  std::coroutine_handle<> continuation;
  std::coroutine_handle<> self;
  std::exception_ptr error;
  bool detached = false;
  bool observed = false;  ///< the holder looked at the outcome (Failed or Result): not an escape

  bool OwnerAlive() const { return !owner || owner->object != nullptr; }
  /// False when this task or any task waiting on it has lost its owner.
  bool ChainAlive() const {
    for (const TaskPromiseBase* p = this; p; p = p->parent)
      if (!p->OwnerAlive()) return false;
    return true;
  }
  TaskPromiseBase* Root() {
    TaskPromiseBase* p = this;
    while (p->parent) p = p->parent;
    return p;
  }
};

/// Logs a failure that escaped a task nobody waits for.
void LogEscapedFailure(std::exception_ptr error);
/// Text of an exception.
std::string Describe(std::exception_ptr error);

}  // namespace detail

/// The engine's set of tasks that nobody awaits (destroyed at engine shutdown).
class TaskRegistry {
 public:
  static void Add(std::coroutine_handle<> h);
  static void Remove(std::coroutine_handle<> h);
  static void DestroyAll();
  static std::size_t Count();
};

template <class T>
class Task;

namespace detail {

template <class Derived, class T>
struct TaskPromise : TaskPromiseBase {
  TaskPromise() = default;
  /// Member-function coroutines of engine objects record their owner.
  template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
  TaskPromise(Self& self, Args&...) {
    owner = static_cast<const Object&>(self).LifeTokenOf();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Derived> h) noexcept {
      auto& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        if (p.error) LogEscapedFailure(p.error);
        TaskRegistry::Remove(h);
        h.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

namespace detail {

/// Where a task keeps its result: a value, or nothing for Task<void>.
template <class T>
struct TaskResult {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct TaskResult<void> {
  void return_void() {}
};

}  // namespace detail

/// An asynchronous operation with a result of type T (void for none). Move-only.
template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::TaskPromise<promise_type, T>, detail::TaskResult<T> {
    using detail::TaskPromise<promise_type, T>::TaskPromise;
    Task get_return_object() {
      auto h = std::coroutine_handle<promise_type>::from_promise(*this);
      this->self = h;
      return Task(h);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() { Release(); }

  bool Done() const { return !h_ || h_.done(); }
  /// True once finished with a failure (the failure then counts as seen).
  bool Failed() const {
    if (!h_ || !h_.done()) return false;
    h_.promise().observed = true;
    return h_.promise().error != nullptr;
  }
  /// The result of a finished task; rethrows its failure (which then counts as seen).
  std::add_lvalue_reference_t<T> Result() {
    if (!h_ || !h_.done()) throw std::logic_error("task has not finished");
    h_.promise().observed = true;
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    if constexpr (!std::is_void_v<T>) return *h_.promise().value;
  }

  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  /// Not awaited: a finished task is freed (logging a failure nobody looked at), a running one detaches.
  void Release() {
    if (!h_) return;
    if (h_.done()) {
      auto& p = h_.promise();
      if (p.error && !p.continuation && !p.observed) detail::LogEscapedFailure(p.error);
      h_.destroy();
    } else if (!h_.promise().continuation) {
      h_.promise().detached = true;
      TaskRegistry::Add(h_);
    } else {
      h_.destroy();  // the awaiting task is being destroyed itself
    }
    h_ = {};
  }
  Handle h_;
};

template <class T>
struct Task<T>::Awaiter {
  Task task;
  bool await_ready() noexcept { return task.Done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    static_assert(std::is_base_of_v<detail::TaskPromiseBase, P>, "tasks are awaited by tasks");
    auto& p = task.h_.promise();
    p.continuation = parent;
    p.parent = &parent.promise();
  }
  T await_resume() {
    if (!task.h_) {
      if constexpr (std::is_void_v<T>) return;
      else throw std::logic_error("awaiting an empty task");
    }
    auto& p = task.h_.promise();
    // The awaiting operation takes the outcome: a failure rethrown here is its to handle, even
    // when the task had already finished before the co_await (no continuation was ever set).
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }
};

template <class T>
typename Task<T>::Awaiter Task<T>::operator co_await() && {
  return Awaiter{std::move(*this)};
}

/// Starts a task without waiting for it: the engine owns it from now on.
template <class T>
void Detach(Task<T> task) {
  (void)task;  // releasing the Task object hands it to the engine
}

namespace detail {

/// Resumes a suspended task on the main thread, or drops it when its owner is gone.
void ResumeOrDrop(std::coroutine_handle<> h, TaskPromiseBase* promise);
/// Posts work to the main thread (MainThread::Post, kept out of this header).
void PostToMain(std::function<void()> fn);

template <class T>
struct DeferredState {
  std::mutex mutex;
  std::optional<T> value;
  std::exception_ptr error;
  bool settled = false;
  std::coroutine_handle<> waiter;
  TaskPromiseBase* waiterPromise = nullptr;
};

template <>
struct DeferredState<void> {
  std::mutex mutex;
  std::exception_ptr error;
  bool settled = false;
  std::coroutine_handle<> waiter;
  TaskPromiseBase* waiterPromise = nullptr;
};

}  // namespace detail

/// A result that another thread (or a later frame) delivers. Resolve/Reject from any thread;
/// a task that awaits it resumes on the main thread, at step 5 of a frame. Copies share the result.
template <class T = void>
class Deferred {
 public:
  Deferred() : s_(std::make_shared<detail::DeferredState<T>>()) {}

  template <class U = T>
    requires(!std::is_void_v<U>)
  void Resolve(U value) const {
    Settle([&](auto& s) { s.value.emplace(std::move(value)); });
  }
  template <class U = T>
    requires std::is_void_v<U>
  void Resolve() const {
    Settle([](auto&) {});
  }
  void Reject(std::exception_ptr e) const {
    Settle([&](auto& s) { s.error = e; });
  }
  void Reject(const std::string& message) const { Reject(std::make_exception_ptr(std::runtime_error(message))); }

  bool Settled() const {
    std::lock_guard lock(s_->mutex);
    return s_->settled;
  }

  struct Awaiter {
    std::shared_ptr<detail::DeferredState<T>> s;
    bool await_ready() {
      std::lock_guard lock(s->mutex);
      return s->settled;
    }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
      static_assert(std::is_base_of_v<detail::TaskPromiseBase, P>, "Deferred results are awaited by tasks");
      std::lock_guard lock(s->mutex);
      if (s->settled) {
        // Settled on another thread after await_ready: finish on the main thread as promised.
        s->waiter = h;
        s->waiterPromise = &h.promise();
        detail::PostToMain([st = s] { Wake(st); });
        return true;
      }
      s->waiter = h;
      s->waiterPromise = &h.promise();
      return true;
    }
    T await_resume() {
      std::lock_guard lock(s->mutex);
      if (s->error) std::rethrow_exception(s->error);
      if constexpr (!std::is_void_v<T>) return std::move(*s->value);
    }
    ~Awaiter() {
      if (!s) return;
      std::lock_guard lock(s->mutex);
      s->waiter = {};  // a destroyed frame must never be resumed
      s->waiterPromise = nullptr;
    }
    Awaiter(std::shared_ptr<detail::DeferredState<T>> st) : s(std::move(st)) {}
    Awaiter(Awaiter&& o) noexcept : s(std::move(o.s)) {}
  };
  Awaiter operator co_await() const { return Awaiter{s_}; }

 private:
  template <class F>
  void Settle(F&& set) const {
    bool post = false;
    {
      std::lock_guard lock(s_->mutex);
      if (s_->settled) return;
      set(*s_);
      s_->settled = true;
      post = static_cast<bool>(s_->waiter);
    }
    if (post) detail::PostToMain([st = s_] { Wake(st); });
  }
  static void Wake(const std::shared_ptr<detail::DeferredState<T>>& st) {
    std::coroutine_handle<> h;
    detail::TaskPromiseBase* p = nullptr;
    {
      std::lock_guard lock(st->mutex);
      h = std::exchange(st->waiter, {});
      p = std::exchange(st->waiterPromise, nullptr);
    }
    if (h) detail::ResumeOrDrop(h, p);
  }
  std::shared_ptr<detail::DeferredState<T>> s_;
};

}  // namespace engine
