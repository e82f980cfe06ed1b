// Balloons: pop once, not after death, report missing parameters, go away when told.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioEvent.h"
#include "game/data/BoolVariable.h"
#include "game/player/BalloonCollider.h"
#include "game/player/BalloonControl.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Drops a ball from a height of 2 through a trigger circle at the origin, in frames of 0.02 s, and
// watches what the balloon does when touched. A touch sets the animator's "popped" parameter,
// starts the sound and raises CollisionEvent, where the fixture's listener counts it in pops. The
// shared dead flag decides whether a touch counts at all. Tests change the balloon's fields before
// the first frame, because its start check runs then.
constexpr float H = 0.02f;

class BalloonTest : public testsupport::GameTest {
 protected:
  // Members are initialised before this body runs, so clip already holds its tone when pop takes a
  // plain pointer to it.
  BalloonTest() {
    pop.clips = {clip.get()};
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"popped", engine::AnimatorParameterType::Bool}};
    c->states = {{"Float", nullptr, 1, {}}};
    controller = c;
  }
  /// A balloon at the origin with everything wired.
  game::BalloonCollider& Balloon() {
    GameObject& o = scene.CreateObject("Balloon");
    engine::CircleColliderDef d;
    // A trigger does not push back, so the ball passes through and keeps falling.
    d.isTrigger = true;
    o.AddComponent<engine::CircleCollider>(d);
    // Nothing here assigns the collider's audioSource; it gets this one from its own object.
    o.AddComponent<engine::AudioSource>();
    auto& b = o.AddComponent<game::BalloonCollider>();
    b.animator = &o.AddComponent<engine::Animator>(controller);
    b.audioEvent = &pop;
    b.IsDeadVariable = dead;
    b.CollisionEvent.Wire([this] { ++pops; });
    o.AddComponent<game::BalloonControl>();
    return b;
  }
  /// A ball dropped from above that falls through the balloon.
  engine::RigidBody& Drop() {
    GameObject& o = scene.CreateObject("Ball");
    o.transform().SetPosition({0, 2, 0});
    auto& rb = o.AddComponent<engine::RigidBody>();
    o.AddComponent<engine::CircleCollider>();
    return rb;
  }

  engine::Scene& scene = EmptyScene();
  // Declared before pop, so it is destroyed after it: pop holds only a plain pointer to the clip.
  std::unique_ptr<engine::AudioClip> clip = audiotest::Tone(500, 0.3);
  game::AudioEvent pop{"Pop"};
  game::BoolVariable dead{"IsDead"};
  std::shared_ptr<const engine::AnimatorController> controller;
  int pops = 0;
};

TEST_F(BalloonTest, TouchedTwiceItPopsOnce) {
  auto& balloon = Balloon();
  bool sounding = false;
  // Sampled while the event is raised, because a check after the 40 frames could not tell whether
  // the sound or the event came first.
  balloon.CollisionEvent.Wire([&] { sounding = balloon.audioSource->IsPlaying(); });
  auto& ball = Drop();
  Frames(40, H);
  EXPECT_TRUE(balloon.collided);
  EXPECT_EQ(pops, 1);
  EXPECT_TRUE(balloon.animator->GetBool("popped"));
  EXPECT_TRUE(sounding) << "the pop plays on the balloon's own source before the event";
  ball.SetPosition({0, 2});
  // The ball has been falling for 0.8 s; without this reset the second pass would start at that
  // speed instead of repeating the first.
  ball.SetVelocity({0, 0});
  Frames(40, H);
  EXPECT_EQ(pops, 1);
}

TEST_F(BalloonTest, AfterDeathNothingPopsIt) {
  dead.SetValue(true);
  auto& balloon = Balloon();
  Drop();
  Frames(40, H);
  EXPECT_FALSE(balloon.collided) << "it stays whole";
  EXPECT_EQ(pops, 0);
  EXPECT_FALSE(balloon.animator->GetBool("popped"));
  EXPECT_FALSE(balloon.audioSource->IsPlaying());
}

TEST_F(BalloonTest, MissingParametersAreReportedOnStart) {
  struct Case {
    bool withDead, withSound;
    int warnings;
  };
  // The last case lacks both parameters and still expects one warning: the check reports once for
  // the object, not once for each gap.
  for (Case c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.withDead << c.withSound);
    log.Clear();
    auto& balloon = Balloon();
    if (!c.withDead) balloon.IsDeadVariable = nullptr;
    if (!c.withSound) balloon.audioEvent = nullptr;
    Frames(1, H);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Assigned Parameters missing"), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(log.Entries().back().context, "Balloon");
    }
    // Removes this round's balloon so that the scene does not fill up with them; the reference
    // must not be used after this.
    engine::Destroy(balloon.gameObject());
  }
}

TEST_F(BalloonTest, WithoutTheIsDeadFlagItCannotTellAndNeverPops) {
  auto& balloon = Balloon();
  balloon.IsDeadVariable = nullptr;
  Drop();
  Frames(40, H);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Assigned Parameters missing"), 1);
  EXPECT_FALSE(balloon.collided);
  EXPECT_EQ(pops, 0);
  // The missing flag is reported by the start warning alone; the touch itself must not end in a
  // logged error.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(BalloonTest, WithoutItsSoundOrAnimationItStillPops) {
  auto& balloon = Balloon();
  balloon.audioEvent = nullptr;
  balloon.animator = nullptr;
  Drop();
  Frames(40, H);
  EXPECT_EQ(pops, 1);
}

TEST_F(BalloonTest, TheEndOfThePopAnimationRemovesIt) {
  // A Ref turns false once its object is destroyed, which the last check needs; a plain reference
  // would dangle there.
  engine::Ref<GameObject> balloon = Balloon().gameObject();
  Frames(1, H);
  EXPECT_EQ(balloon->SendOperation("Destroy"), 1) << "an animation event reaches it by name";
  EXPECT_TRUE(balloon) << "removed at the end of the frame";
  Frames(1, H);
  EXPECT_FALSE(balloon);
}

}  // namespace
