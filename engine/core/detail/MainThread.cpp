/*
 * Keeps one process-wide queue of posted functions and the id of the claiming thread, both guarded
 * by the same mutex.
 */
#include "engine/core/detail/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  std::thread::id owner;
  bool claimed = false;
};

Queue& Q() {
  static Queue q;
  return q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void MainThread::Drain() {
  auto& q = Q();
  // Swapped out so the functions run without the lock: one that posts again does not deadlock, and
  // its new item waits for the next Drain.
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(q.mutex);
    items.swap(q.items);
  }
  // An item that throws is logged and the rest still run.
  for (auto& fn : items) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Unhandled exception in posted work: ") + e.what());
    } catch (...) {
      Log::Error("Unhandled exception in posted work");
    }
  }
}

void MainThread::Clear() {
  auto& q = Q();
  // Declared outside the locked block, so captured objects are destroyed after the mutex is
  // released.
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(q.mutex);
    items.swap(q.items);
  }
}

bool MainThread::IsMainThread() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  // Until the first Claim, every thread counts as the main one.
  return !q.claimed || q.owner == std::this_thread::get_id();
}

void MainThread::Claim() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.owner = std::this_thread::get_id();
  q.claimed = true;
}

}  // namespace engine
