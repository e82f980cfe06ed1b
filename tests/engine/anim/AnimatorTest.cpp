// Animator: parameters, transitions, triggers, tracks and events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

/// Answers the jump animation's events and keeps what it heard.
struct Receiver : Component {
  // Kept in the order of arrival with repeats, so tests can check both the order and the number of
  // events.
  std::vector<std::string> heard;
  // When set, the handler disables the very animator that is calling it, in the middle of its
  // advance.
  bool switchAnimatorOff = false;
  Receiver() {
    // Operations are found by name, so these strings have to match the event names in the clips
    // below. Each handler captures this receiver.
    RegisterOperation("JumpImpulse", [this] { heard.push_back("JumpImpulse"); });
    RegisterOperation("EnableRagdoll", [this] {
      heard.push_back("EnableRagdoll");
      if (switchAnimatorOff) GetComponent<Animator>()->SetEnabled(false);
    });
    RegisterOperation("Tick", [this] { heard.push_back("Tick"); });
  }
};

// The jump's track writes through the height pointer whenever it is applied, so the pointee has to
// outlive every animator using this controller.
std::shared_ptr<AnimatorController> Character(float* height) {
  auto idle = std::make_shared<AnimationClip>();
  idle->length = 1;
  idle->loop = true;
  idle->events = {{0.5f, "Tick"}};
  auto jump = std::make_shared<AnimationClip>();
  jump->length = 1;
  // The curve runs from 0 at 0 s to 2 at 1 s, so the height is twice the clip's time: 0.5 s gives
  // 1.
  jump->tracks = {{Curve::Linear(0, 0, 1, 2), [height](GameObject&, float v) { *height = v; }}};
  jump->events = {{1.0f, "EnableRagdoll"}, {0.5f, "JumpImpulse"}};  // listed out of order
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"speed", AnimatorParameterType::Float},
                   {"jump", AnimatorParameterType::Bool},
                   {"wave", AnimatorParameterType::Trigger}};
  // The first state is where the animator starts. A transition with no conditions and an exit time
  // of 1 waits for the end of its state; a state without a clip is at its end at once. Fly has no
  // way out, so a finished jump stays there. Idle and Walk test strictly above and below 0.1, so a
  // speed of exactly 0.1 changes neither.
  c->states = {
      {"Idle", idle, 1, {{"Jump", {{"jump", ConditionMode::If}}}, {"Wave", {{"wave", ConditionMode::If}}},
                         {"Walk", {{"speed", ConditionMode::Greater, 0.1f}}}}},
      {"Walk", nullptr, 1, {{"Idle", {{"speed", ConditionMode::Less, 0.1f}}}}},
      {"Wave", nullptr, 1, {{"Idle", {}, true, 1}}},
      {"Jump", jump, 1, {{"Fly", {}, true, 1}}},
      {"Fly", nullptr, 1, {}},
  };
  return c;
}

class AnimatorTest : public testsupport::EngineTest {
 protected:
  // Has to exist before SetUp adds the animator: without a running system the animator would not
  // advance and would log a warning.
  AnimatorSystem animators{E()};
  // A value the curve never gives, so a later 0 proves that the track has been applied.
  float height = -1;
  Animator* anim = nullptr;
  Receiver* receiver = nullptr;

  void SetUp() override {
    auto& o = EmptyScene().CreateObject("Character");
    receiver = &o.AddComponent<Receiver>();
    anim = &o.AddComponent<Animator>(Character(&height));
  }
};

TEST_F(AnimatorTest, TransitionsFollowTheParametersAndTheEndOfTheClip) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetFloat("speed", 2);
  // Setting a parameter changes no state by itself; the next frame tests the transitions.
  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Walk");
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2);
  anim->SetFloat("speed", 0);
  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Idle");

  anim->SetBool("jump", true);
  Frames(1, 0.25f);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  EXPECT_FLOAT_EQ(height, 0) << "entered at the end of this frame: none of its time is the clip's";
  // Two quarters bring the clip to exactly 0.5 s, and an event fires on the frame that reaches its
  // time, not the one after. Quarters add up without rounding, so the exact times hold.
  Frames(2, 0.25f);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  EXPECT_FLOAT_EQ(height, 1);  // the track follows the clip's time
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"JumpImpulse"}));
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(height, 1.5f);
  Frames(1, 0.25f);  // reaches its end: leaves in the same frame
  EXPECT_EQ(anim->CurrentState(), "Fly");
  EXPECT_FLOAT_EQ(height, 2);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"JumpImpulse", "EnableRagdoll"}));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
  anim->SetBool("jump", false);
  anim->SetFloat("speed", 1);
  Frames(1);
  ASSERT_EQ(anim->CurrentState(), "Walk");
  anim->SetTrigger("wave");  // Walk has no use for it: it waits
  Frames(3);
  EXPECT_TRUE(anim->IsTriggerSet("wave"));
  anim->SetFloat("speed", 0);
  Frames(1);  // back in Idle, which takes it and goes on to Wave, then back through its end
  EXPECT_FALSE(anim->IsTriggerSet("wave"));
  EXPECT_EQ(anim->CurrentState(), "Idle");
  Frames(3);
  EXPECT_EQ(anim->CurrentState(), "Idle");  // consumed: not taken again
  anim->SetTrigger("wave");
  anim->ResetTrigger("wave");
  Frames(1);
  EXPECT_FALSE(anim->IsTriggerSet("wave"));
}

TEST_F(AnimatorTest, EventsFireOnceEvenWhenALongFrameJumpsPastThem) {
  anim->SetBool("jump", true);
  // A frame of no length still tests the transitions, so the jump begins with its clip at 0.
  Frames(1, 0.0f);
  ASSERT_EQ(anim->CurrentState(), "Jump");
  // Goes from 0 past both 0.5 and 1.0 in one step; leaving for Fly must not lose the event at the
  // very end.
  Frames(1, 5.0f);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"JumpImpulse", "EnableRagdoll"}));  // in time order
  Frames(10, 0.25f);
  EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPassAndAtMostOncePerFrame) {
  // Idle's clip time over this test runs 0.4, 0.6, 1.6, 4.6, with a tick due at 0.5 in each pass
  // of one second.
  Frames(1, 0.4f);
  EXPECT_TRUE(receiver->heard.empty());
  Frames(1, 0.2f);  // passes 0.5
  EXPECT_EQ(receiver->heard.size(), 1u);
  Frames(1, 1.0f);  // a whole loop later: passes 0.5 of the next pass
  EXPECT_EQ(receiver->heard.size(), 2u);
  // From 1.6 to 4.6 the ticks at 2.5, 3.5 and 4.5 are all passed, yet only one is heard.
  Frames(1, 3.0f);  // three passes in one frame: once
  EXPECT_EQ(receiver->heard.size(), 3u);
}

TEST_F(AnimatorTest, SwitchedOffItStopsAndAnEventMaySwitchItOff) {
  anim->SetEnabled(false);
  anim->SetBool("jump", true);  // parameters still take values
  Frames(5, 0.25f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // The jump parameter set while it was off still holds, so the next frame enters Jump.
  anim->SetEnabled(true);
  receiver->switchAnimatorOff = true;  // as the ragdoll switch does from the jump's last event
  // The first frame enters Jump and the next four play it to 1.0, where the event disables the
  // animator. That same frame would otherwise go on to Fly; the sixth does nothing.
  Frames(6, 0.25f);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"JumpImpulse", "EnableRagdoll"}));
  EXPECT_FALSE(anim->Enabled());
  EXPECT_EQ(anim->CurrentState(), "Jump");  // stopped where the event left it
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredWithAWarningInDebugBuilds) {
  anim->SetFloat("sped", 3);
  anim->SetBool("speed", true);  // wrong type: also ignored
  EXPECT_FALSE(anim->GetBool("nothing"));
  // Still the default: the bool was not stored as a number, which could have sent Idle to Walk.
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0);
  // Only debug builds log these warnings, while the calls are ignored in both, so the test holds
  // in either build.
  int expected = Log::IsDebugBuild() ? 1 : 0;
  EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'sped' does not exist."), expected);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'speed' is a float, not a bool"), expected);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

// Stands outside the fixture because that one creates an animator system, and the last warning
// here needs there to be none.
TEST(AnimatorSetupTest, MistakesInAControllerAreReportedOnCreation) {
  LogCapture log;
  Log::SetStderr(false);
  Engine engine;
  engine.Scenes().Register(0, "S", nullptr);
  Scene* s = engine.Scenes().LoadSceneNow("S", LoadSceneMode::Single);
  auto c = std::make_shared<AnimatorController>();
  // One transition holds two mistakes, a missing target and an undeclared parameter, and each has
  // to get its own warning.
  c->states = {{"A", nullptr, 1, {{"B", {{"go", ConditionMode::If}}}}}};
  auto& a = s->CreateObject("Thing").AddComponent<Animator>(c);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animator transition from 'A' goes to a state that does not exist: 'B'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animator transition from 'A' tests a parameter that does not exist: 'go'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No animator system is running: the animator of 'Thing' does not advance"), 1);
  // Advancing by hand tests the broken transition too: it is not taken, and the animator stays in
  // A.
  a.Advance(1);  // still usable by hand
  EXPECT_EQ(a.CurrentState(), "A");
}

}  // namespace
