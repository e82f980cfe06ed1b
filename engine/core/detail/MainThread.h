#pragma once
// MainThread: the queue through which worker threads hand work back to the game's thread.
#include <functional>

namespace engine {

class MainThread {
 public:
  /// Queues `fn` to run on the main thread at step 5 of a coming frame. Any thread.
  static void Post(std::function<void()> fn);
  /// Runs everything queued so far. The engine calls it on the main thread.
  static void Drain();
  /// Drops everything queued without running it (engine shutdown).
  static void Clear();
  /// True on the thread that created the first engine.
  static bool IsMainThread();
  /// Marks the calling thread as the main thread. Engine use.
  static void Claim();
};

}  // namespace engine
