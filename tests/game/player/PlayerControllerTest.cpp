// The character's state machine: walking, the jump's start, push and spin damping, flying.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "game/data/BoolVariable.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;
using Status = game::PlayerController::PlayerStatus;

constexpr float H = 0.02f;

std::shared_ptr<const engine::AnimatorController> Params() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->parameters = {{"speed", engine::AnimatorParameterType::Float}, {"jump", engine::AnimatorParameterType::Bool}};
  c->states = {{"Still", nullptr, 1, {}}};
  return c;
}

class PlayerControllerTest : public testsupport::GameTest {
 protected:
  PlayerControllerTest() {
    // The controls' outputs are set by hand: the manager itself stays switched off.
    auto& c = scene.CreateObject("Controls").AddComponent<game::ControlsManager>();
    c.SetEnabled(false);
    controls = &c;
  }

  /// A 1 kg box body with the controller; floating unless `gravity`.
  game::PlayerController& Player(bool gravity = false) {
    auto& o = scene.CreateObject("Player");
    engine::RigidBodyDef d;
    d.gravityScale = gravity ? 1.0f : 0.0f;
    d.angularDamping = 0;
    d.constraints = engine::RigidBodyConstraints::FreezeRotation;
    body = &o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::BoxCollider>();
    animator = &o.AddComponent<engine::Animator>(Params());
    auto& p = o.AddComponent<game::PlayerController>();
    p.ControlsManager = controls;
    p.isFlying = isFlying;
    return p;
  }

  engine::Scene& scene = EmptyScene();
  game::ControlsManager* controls = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Animator* animator = nullptr;
  game::BoolVariable isFlying{"IsFlying", true};
};

TEST_F(PlayerControllerTest, WalkingSetsTheHorizontalSpeedAndLeavesTheFallAlone) {
  auto& p = Player(true);
  struct Case {
    float horizontal, vx;
  };
  float lastVy = 0;
  for (Case c : {Case{1, 3}, Case{-0.5f, -1.5f}, Case{0, 0}}) {
    SCOPED_TRACE(c.horizontal);
    controls->Horizontal = c.horizontal;
    Frames(3, H);
    EXPECT_EQ(body->Velocity().x, c.vx);
    EXPECT_EQ(animator->GetFloat("speed"), c.vx) << "signed: negative walking left";
    EXPECT_LT(body->Velocity().y, lastVy) << "still falling";
    lastVy = body->Velocity().y;
  }
  EXPECT_EQ(p.currentPlayerStatus, Status::Walking);
}

TEST_F(PlayerControllerTest, TheJumpInputTipsTheBodyOnceAndTheWalkingStepStillRuns) {
  auto& p = Player();
  Frames(1, H);
  controls->Horizontal = 1;
  engine::Input::SetAxis("Jump", 1);
  Frames(1, H);
  EXPECT_EQ(p.currentPlayerStatus, Status::Jumping);
  EXPECT_TRUE(animator->GetBool("jump"));
  EXPECT_EQ(body->Constraints(), engine::RigidBodyConstraints::None);
  EXPECT_EQ(body->Velocity().x, 3) << "this frame's walking step still set the speed";
  EXPECT_EQ(animator->GetFloat("speed"), 3);

  // The next step carries the push: 10 N along the right for 0.02 s on 1 kg, one unit above the
  // body, so it also starts a clockwise (forward) turn.
  controls->Horizontal = -1;  // no effect while jumping
  Frames(1, H);
  EXPECT_NEAR(body->Velocity().x, 3 + 10 * H, 1e-4f);
  const float spin = body->AngularVelocity();
  EXPECT_LT(spin, 0);
  // Held jump input and more frames: no second push, and nothing damps the turn.
  Frames(5, H);
  EXPECT_NEAR(body->Velocity().x, 3 + 10 * H, 1e-4f);
  EXPECT_FLOAT_EQ(body->AngularVelocity(), spin);
  EXPECT_EQ(p.currentPlayerStatus, Status::Jumping);
}

TEST_F(PlayerControllerTest, ThePushComesByNameAndGivesImpulseTimesTheStep) {
  auto& p = Player();
  body->SetRotation(-30);
  Frames(1, H);
  EXPECT_EQ(p.gameObject().SendOperation("JumpImpulse"), 1);
  EXPECT_EQ(p.currentPlayerStatus, Status::Stabilizing);
  Frames(1, H);
  const Vec2 up = p.transform().Up();
  EXPECT_NEAR(body->Velocity().x, up.x * 100 * H, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, up.y * 100 * H, 1e-4f);
}

TEST_F(PlayerControllerTest, StabilisingDampsTheSpinByAFixedTorquePerSixtiethOfASecondAtAnyFrameRate) {
  auto& p = Player();
  Frames(1, H);
  p.gameObject().SendOperation("JumpImpulse");
  Frames(1, H);  // the push
  body->SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
  Frames(1, H);
  EXPECT_EQ(body->Constraints(), engine::RigidBodyConstraints::None) << "freed every frame";
  // Degrees per second a torque of 1 held for 1/60 s of frames changes the spin by in a step.
  const float perSixtieth = 1 / body->Inertia() * H * engine::RAD2DEG;
  struct Case {
    float spin;   // degrees per second
    int frames;   // per step: their torques add up
    float change;  // over one step of 0.02 s, in sixtieths' torques
  };
  for (Case c : {Case{0, 1, 0}, Case{90, 1, -1.2f}, Case{-90, 1, 1.2f}, Case{90, 2, -1.2f}, Case{-90, 5, 1.2f}}) {
    SCOPED_TRACE(testing::Message() << c.spin << " deg/s, " << c.frames << " frames a step");
    const float dt = H / c.frames;
    body->SetAngularVelocity(c.spin);
    Frames(c.frames, dt);  // ends on a step: what this batch queued after it acts in the next
    body->SetAngularVelocity(c.spin);
    Frames(c.frames, dt);
    EXPECT_NEAR(body->AngularVelocity(), c.spin + c.change * perSixtieth, 1e-2f);
  }
  // Near rest it stops the spin and does not turn it the other way.
  for (float spin : {3.0f, -5.0f}) {
    body->SetAngularVelocity(spin);
    Frames(1, H);
    EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3f) << spin;
  }
  // A paused game (no frame time) adds nothing that would act when it resumes: the first step
  // after the pause carries only the frame before it.
  body->SetAngularVelocity(90);
  Frames(1, H);
  engine::Time::SetTimeScale(0);
  Frames(3, H);
  engine::Time::SetTimeScale(1);
  body->SetAngularVelocity(90);
  Frames(1, H);
  EXPECT_NEAR(body->AngularVelocity(), 90 - 1.2f * perSixtieth, 1e-2f);
}

TEST_F(PlayerControllerTest, OnlyWalkingListensToTheJumpInputAndTheStatusNeverGoesBack) {
  auto& p = Player();
  Frames(1, H);
  engine::Input::SetAxis("Jump", 1);
  for (Status s : {Status::Jumping, Status::Stabilizing, Status::Flying}) {
    SCOPED_TRACE(static_cast<int>(s));
    p.currentPlayerStatus = s;
    animator->SetBool("jump", false);
    body->SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
    Frames(2, H);
    EXPECT_EQ(p.currentPlayerStatus, s);
    EXPECT_FALSE(animator->GetBool("jump"));
  }
}

TEST_F(PlayerControllerTest, TheFlyingFlagIsClearedOnStartAndRaisedWhenFlying) {
  auto& p = Player();
  EXPECT_TRUE(isFlying.Value());
  Frames(1, H);
  EXPECT_FALSE(isFlying.Value());
  p.setFlying();
  EXPECT_EQ(p.currentPlayerStatus, Status::Flying);
  EXPECT_TRUE(isFlying.Value());

  // Without the shared flag everything works the same.
  auto& q = Player();
  q.isFlying = nullptr;
  Frames(1, H);
  q.setFlying();
  EXPECT_EQ(q.currentPlayerStatus, Status::Flying);
}

TEST_F(PlayerControllerTest, InFlightTheVerticalControlSetsEachSpringFromItsStartLength) {
  auto& p = Player();
  auto spring = [&](float x, float distance) -> engine::SpringJoint* {
    auto& o = scene.CreateObject("Part");
    o.transform().SetPosition({x, 0, 0});
    engine::RigidBodyDef d;
    d.gravityScale = 0;
    o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::BoxCollider>();
    engine::SpringJointDef sd;
    sd.connectedBody = body;
    sd.autoConfigureDistance = false;
    sd.distance = distance;
    return &o.AddComponent<engine::SpringJoint>(sd);
  };
  p.springsToControl = {spring(3, 2), spring(-2, 1.5f)};
  Frames(1, H);
  EXPECT_EQ(p.defaultSpringDistances, (std::vector<float>{2, 1.5f}));
  p.setFlying();
  struct Case {
    float scale, vertical, first, second;
  };
  for (Case c : {Case{1, -1, 1, 0.5f}, Case{1, 0.5f, 2.5f, 2}, Case{0.25f, 1, 2.25f, 1.75f}, Case{1, -3, -1, -1.5f},
                 Case{1, 0, 2, 1.5f}}) {
    SCOPED_TRACE(testing::Message() << c.scale << " x " << c.vertical);
    p.springControlScale = c.scale;
    controls->Vertical = c.vertical;
    Frames(1, H);
    EXPECT_FLOAT_EQ(p.springsToControl[0]->Distance(), c.first) << "not clamped";
    EXPECT_FLOAT_EQ(p.springsToControl[1]->Distance(), c.second);
  }
}

}  // namespace
