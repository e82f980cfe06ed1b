#include "engine/core/Task.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/detail/MainThread.h"

namespace engine {
namespace {

std::vector<std::coroutine_handle<>>& Detached() {
  static std::vector<std::coroutine_handle<>> tasks;
  return tasks;
}

}  // namespace

void TaskRegistry::Add(std::coroutine_handle<> h) { Detached().push_back(h); }

void TaskRegistry::Remove(std::coroutine_handle<> h) { std::erase(Detached(), h); }

void TaskRegistry::DestroyAll() {
  // Destroying a task can release others; repeat until none is left.
  while (!Detached().empty()) {
    auto h = Detached().back();
    Detached().pop_back();
    h.destroy();
  }
}

std::size_t TaskRegistry::Count() { return Detached().size(); }

namespace detail {

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogEscapedFailure(std::exception_ptr error) {
  Log::Error("Unhandled exception in asynchronous operation: " + Describe(error));
}

void ResumeOrDrop(std::coroutine_handle<> h, TaskPromiseBase* promise) {
  if (!promise || promise->ChainAlive()) {
    h.resume();
    return;
  }
  // The owner is gone: drop the whole chain instead of resuming into freed state.
  TaskPromiseBase* root = promise->Root();
  if (root->detached) {
    TaskRegistry::Remove(root->self);
    root->self.destroy();
  }
  // A root still held by a Task object is freed with that object.
}

void PostToMain(std::function<void()> fn) { MainThread::Post(std::move(fn)); }

}  // namespace detail
}  // namespace engine
