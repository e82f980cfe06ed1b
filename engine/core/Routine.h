#pragma once
// Routine: a frame routine written as a C++20 coroutine, resumed by its owner's frame.
//
//   Routine Fader::FadeIn() {
//     for (float t = 0; t < 1; t += Time::DeltaTime()) { SetAlpha(t); co_await NextFrame(); }
//   }
//   StartRoutine(FadeIn());
//
// Rules (GCC 12 + ASan catch the breaks): a routine is a member or free function; take parameters
// by value; never call a capturing lambda coroutine as a temporary. Killing a routine destroys its
// frame, so clean-up belongs in destructors, not after a co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// A frame routine. Move-only; owns its coroutine frame.
class Routine {
 public:
  enum class Wait { None, NextFrame, GameTime, RealTime };

  struct promise_type {
    Wait wait = Wait::None;
    std::uint64_t wakeFrame = 0;
    double wakeTime = 0;
    std::coroutine_handle<promise_type> child;         ///< routine this one is waiting for
    std::coroutine_handle<promise_type> continuation;  ///< routine waiting for this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().continuation;
        if (parent) {
          parent.promise().child = {};
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

  /// `co_await Other()` inside a routine runs the other routine to its end, then continues.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() noexcept { return !child.h_; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    parent.promise().child = child.h_;
    child.h_.promise().continuation = parent;
    return child.h_;
  }
  void await_resume() {
    if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
  }
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

/// Suspends a routine until the next frame.
struct NextFrame {
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

/// Suspends a routine for `seconds` of game (scaled) time; 0 or less waits one frame.
struct Seconds {
  float seconds = 0;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

/// Suspends a routine for `seconds` of real (unscaled) time, for menus and adverts.
struct RealSeconds {
  float seconds = 0;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

}  // namespace engine
