// Frame routines and timed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/detail/EngineInternals.h"
#include "engine/core/detail/Scheduler.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Checks coroutine routines and timed calls against frames stepped by hand. A routine runs at once
// up to its first wait, and later Frame calls resume it when that wait is over. Stepper's routines
// append to steps as they advance, two of them with the frame number, so a test can tell which
// frame resumed them. The alive counter shows whether a suspended routine still holds its locals.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  int alive = 0;  // frames whose guard is alive

  // Takes the count back down when the routine's frame goes, whether it ran to its end or was
  // stopped in the middle of a wait. A plain decrement after the loop would miss the second case.
  struct Guard {
    int* counter;
    ~Guard() { --*counter; }
  };

  Routine Count(int n) {
    ++alive;
    Guard g{&alive};
    for (int i = 0; i < n; ++i) {
      steps.push_back("step" + std::to_string(i));
      co_await NextFrame();
    }
    steps.push_back("end");
  }
  Routine Wait(float seconds) {
    steps.push_back("before");
    co_await Seconds(seconds);
    steps.push_back("after@" + std::to_string(Time::FrameCount()));
  }
  Routine WaitReal(float seconds) {
    co_await RealSeconds(seconds);
    steps.push_back("real@" + std::to_string(Time::FrameCount()));
  }
  Routine Outer() {
    steps.push_back("outer");
    co_await Count(2);
    steps.push_back("outer-end");
  }
};

class RoutineTest : public testsupport::EngineTest {
 protected:
  Stepper& Make() {
    auto& s = EmptyScene();
    return s.CreateObject("o").AddComponent<Stepper>();
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  auto& st = Make();
  st.StartRoutine(st.Count(3));
  EXPECT_EQ(st.steps, (std::vector<std::string>{"step0"}));
  E().Frame(0.1f);
  EXPECT_EQ(st.steps.size(), 2u);
  // Count(3) needs three frames after the start: two for step1 and step2, and one more to leave
  // the loop and write "end".
  E().Frame(0.1f);
  E().Frame(0.1f);
  EXPECT_EQ(st.steps, (std::vector<std::string>{"step0", "step1", "step2", "end"}));
  EXPECT_EQ(st.alive, 0);
  EXPECT_EQ(engine::detail::EngineInternals::SchedulerOf(E()).CountFor(st), 0);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
  auto& st = Make();
  st.StartRoutine(st.Count(100));
  EXPECT_EQ(st.alive, 1);
  st.gameObject().SetActive(false);
  EXPECT_EQ(st.alive, 0) << "the frame is destroyed at once, running its destructors";
  st.gameObject().SetActive(true);
  E().Frame(0.1f);
  EXPECT_EQ(st.steps.size(), 1u) << "no step after the stop";

  st.StartRoutine(st.Count(100));
  Ref<Stepper> ref(st);
  Destroy(st.gameObject());
  E().Frame(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, SecondsWaitsGameTimeAndZeroWaitsOneFrame) {
  auto& st = Make();
  // Makes the wait begin at 0.25 s of game time instead of 0, so it is due at 1.25 s, which frame
  // 5 reaches.
  E().Frame(0.25f);  // frame 1
  st.StartRoutine(st.Wait(1.0f));
  for (int i = 0; i < 3; ++i) E().Frame(0.25f);  // frames 2-4: 0.75 s later
  EXPECT_EQ(st.steps, (std::vector<std::string>{"before"}));
  E().Frame(0.25f);  // frame 5: 1.0 s after the start
  EXPECT_EQ(st.steps.back(), "after@5");

  st.steps.clear();
  st.StartRoutine(st.Wait(0));
  E().Frame(0.25f);
  EXPECT_EQ(st.steps, (std::vector<std::string>{"before", "after@6"}));
}

TEST_F(RoutineTest, WhilePausedOnlyRealSecondsGoOn) {
  auto& st = Make();
  // At scale 0 the frames add nothing to game time, so Seconds never comes due. Real time still
  // gains 0.25 s a frame and reaches 0.5 on the second, hence "real@2".
  Time::SetTimeScale(0);
  st.StartRoutine(st.Wait(0.5f));
  st.StartRoutine(st.WaitReal(0.5f));
  for (int i = 0; i < 3; ++i) E().Frame(0.25f);
  Time::SetTimeScale(1);
  EXPECT_EQ(st.steps, (std::vector<std::string>{"before", "real@2"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerContinues) {
  auto& st = Make();
  st.StartRoutine(st.Outer());
  // The awaited Count also runs at once up to its own first wait, all within StartRoutine.
  EXPECT_EQ(st.steps, (std::vector<std::string>{"outer", "step0"}));
  E().Frame(0.1f);
  E().Frame(0.1f);
  // The second frame ends Count, and Outer goes on within that same frame, not one later.
  EXPECT_EQ(st.steps, (std::vector<std::string>{"outer", "step0", "step1", "end", "outer-end"}));
}

TEST_F(RoutineTest, RepeatingTimerFiresOnGameTimeUntilItsOwnerIsDestroyed) {
  auto& st = Make();
  int calls = 0;
  // First delay and interval are both 1 s: game time 0.5 gives no call, 1.0 the first and 2.0 the
  // second.
  st.InvokeRepeating([&] { ++calls; }, 1.0f, 1.0f);
  E().Frame(0.5f);
  EXPECT_EQ(calls, 0);
  E().Frame(0.5f);
  EXPECT_EQ(calls, 1);
  E().Frame(1.0f);
  EXPECT_EQ(calls, 2);
  E().SetTimeScale(0);
  E().Frame(5.0f);
  EXPECT_EQ(calls, 2) << "paused game time pauses timers";
  E().SetTimeScale(1);
  st.gameObject().SetActive(false);
  E().Frame(1.0f);
  EXPECT_EQ(calls, 3) << "timers run on while the object is inactive";
  Destroy(st.gameObject());
  // The zero-length frame carries out the destruction without moving the timer on; the 5 s after
  // it would have fired a timer that was still there.
  E().Frame(0.0f);
  E().Frame(5.0f);
  EXPECT_EQ(calls, 3);
}

}  // namespace
