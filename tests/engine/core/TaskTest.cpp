// Asynchronous operations: eager start, main-thread resumption, escaped failures, dropped owners.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Runs coroutine operations against an engine fixture. A component method starts a Task that
// awaits a Deferred<int>, the test settles that Deferred itself or from a worker thread it joins,
// and the next frame resumes what was suspended. Client records how far its coroutines got in
// plain fields, which the tests read before and after each frame. Failures are looked for in the
// fixture's log, and TaskRegistry's count shows whether detached coroutines are gone.
class Client : public Component {
 public:
  int result = 0;
  bool resumedOnMain = false;
  int stage = 0;
  // Taken when the component is constructed, which is on the thread running the test, so Run can
  // compare it after resuming.
  std::thread::id mainThread = std::this_thread::get_id();

  Task<int> Double(Deferred<int> answer) {
    // A rejected answer throws here, so the co_return is never reached and the failure passes to
    // whoever awaits or holds this Task.
    int x = co_await answer;
    co_return x * 2;
  }
  /// Awaits a call that may already have failed and handles the failure itself.
  Task<> Guarded(Deferred<int> answer) {
    try {
      // Double runs eagerly: with an answer already rejected it has failed before this co_await
      // begins, and the exception still arrives here.
      result = co_await Double(answer);
    } catch (const std::exception&) {
      result = -1;
    }
  }
  Task<> Run(Deferred<int> answer) {
    // Set before the first suspension, so 1 means started and waiting, or failed while waiting; 2
    // is reached only with an answer.
    stage = 1;
    result = co_await Double(answer);
    resumedOnMain = std::this_thread::get_id() == mainThread;
    stage = 2;
  }
};

// A worker thread answering a pending service call.
void AnswerFromWorker(Deferred<int> d, int value) { std::thread([d, value] { d.Resolve(value); }).join(); }
// The join makes the rejection complete before the test's next line, so only the frame is left to
// wait for.
void FailFromWorker(Deferred<int> d, std::string message) { std::thread([d, message] { d.Reject(message); }).join(); }

class TaskTest : public testsupport::EngineTest {
 protected:
  Client& Make() { return EmptyScene().CreateObject("c").AddComponent<Client>(); }
};

TEST_F(TaskTest, RunsAtOnceAndResumesOnTheMainThreadWithTheAnswer) {
  auto& c = Make();
  Deferred<int> answer;
  Detach(c.Run(answer));
  EXPECT_EQ(c.stage, 1) << "eager: runs to its first suspension at once";
  AnswerFromWorker(answer, 21);
  EXPECT_EQ(c.stage, 1) << "an answer waits for the main thread";
  // One frame carries the answer through both levels: Double turns 21 into 42, then Run stores it.
  E().Frame(0.02f);
  EXPECT_EQ(c.stage, 2);
  EXPECT_EQ(c.result, 42);
  EXPECT_TRUE(c.resumedOnMain);
  EXPECT_EQ(TaskRegistry::Count(), 0u);
}

TEST_F(TaskTest, AFailureThatEscapesAnUnawaitedTaskIsLoggedWithItsText) {
  auto& c = Make();
  Deferred<int> answer;
  Detach(c.Run(answer));
  FailFromWorker(answer, "server said no");
  E().Frame(0.02f);
  EXPECT_EQ(log.Count(LogLevel::Error, "Unhandled exception in asynchronous operation: server said no"), 1);
  EXPECT_EQ(c.stage, 1) << "the failure ended the operation";
  EXPECT_EQ(TaskRegistry::Count(), 0u);
}

TEST_F(TaskTest, ATaskWhoseOwnerIsDestroyedIsDroppedNotResumed) {
  Deferred<int> answer;
  struct Waiter : Component {
    bool* resumed;
    Task<> Wait(Deferred<int> d) {
      co_await d;
      *resumed = true;
    }
  };
  bool resumed = false;
  auto& w = EmptyScene().CreateObject("w").AddComponent<Waiter>();
  // The flag lives in the test, not in Waiter, because it is read after the component has been
  // destroyed.
  w.resumed = &resumed;
  Detach(w.Wait(answer));
  EXPECT_EQ(TaskRegistry::Count(), 1u);
  Destroy(w.gameObject());
  // The destruction takes effect before the answer exists, so the Resolve below finds a waiter
  // whose owner is already gone.
  E().Frame(0.02f);
  answer.Resolve(7);
  E().Frame(0.02f);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(TaskRegistry::Count(), 0u) << "the dropped frame is freed";
}

TEST_F(TaskTest, AwaitingASettledResultDoesNotSuspend) {
  struct Quick : Component {
    int got = 0;
    Task<> Go(Deferred<int> d) { got = co_await d; }
  };
  auto& q = EmptyScene().CreateObject("q").AddComponent<Quick>();
  Deferred<int> d;
  d.Resolve(5);
  // Held rather than detached so that Done can be asked. No frame runs here, so the 5 can only
  // have come straight through the co_await.
  Task<> t = q.Go(d);
  EXPECT_TRUE(t.Done());
  EXPECT_EQ(q.got, 5);
}

TEST_F(TaskTest, AFailureTheHolderLookedAtIsNotLoggedAsEscaped) {
  auto& c = Make();
  for (bool look : {true, false}) {
    SCOPED_TRACE(look);
    log.Clear();
    Deferred<int> d;
    d.Reject("no network");
    {
      // The inner scope ends the Task's life before the log is counted, since an unseen failure
      // may be reported as late as its destruction.
      Task<int> t = c.Double(d);
      ASSERT_TRUE(t.Done());
      if (look) {
        EXPECT_TRUE(t.Failed());
        EXPECT_THROW(t.Result(), std::exception);
      }
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Unhandled exception in asynchronous operation: no network"), look ? 0 : 1);
  }
}

// An answer can come back before the caller reaches its co_await (a fast worker): a failure that the
// awaiting operation catches is handled, not escaped.
TEST_F(TaskTest, AFailureCaughtByItsAwaiterIsNotLoggedEvenWhenItCameFirst) {
  auto& c = Make();
  for (bool failedFirst : {true, false}) {
    SCOPED_TRACE(failedFirst);
    log.Clear();
    Deferred<int> d;
    // When true, Guarded catches the failure during its own eager run; when false, it suspends
    // first and catches it in the frame below.
    if (failedFirst) d.Reject("no entry");
    Detach(c.Guarded(d));
    if (!failedFirst) FailFromWorker(d, "no entry");
    Frames(1);
    EXPECT_EQ(c.result, -1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
  }
}

}  // namespace
