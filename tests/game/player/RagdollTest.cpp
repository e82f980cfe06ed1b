// The ragdoll switch and the body parts that can be hurt.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CreationBatch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/BoolVariable.h"
#include "game/player/BodyPartCollision.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollAnimationController.h"
#include "game/player/WingPhysics.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Builds small physics rigs in code and checks what happens when a character is handed over to
// physics and when its parts hit the ground. The first scenario assembles a jointed body in one
// creation batch, sends it the ragdoll operation by name and inspects every part. The second lets
// bodies fall and counts the death events their collisions raise, with springs and a shared flag
// as the state under watch. Bodies have to exist before the springs between them, and outcomes
// show only after frames have run: at H seconds a step, 60 frames make 1.2 simulated seconds.
constexpr float H = 0.02f;

class RagdollTest : public testsupport::GameTest {
 protected:
  // Set up as a base-class member, so it is ready before the BodyPartTest constructor starts
  // filling it.
  engine::Scene& scene = EmptyScene();

  // The collider is added first and then switched on or off, so a part can carry a collider that
  // takes no part in collisions yet. The rigid body is in place on return, which Spring and the
  // hinge rely on.
  GameObject& Body(const char* name, Vec2 at, GameObject* parent, bool kinematic, bool colliderOn) {
    auto& o = scene.CreateObject(name, parent);
    o.transform().SetPosition({at, 0});
    engine::RigidBodyDef d;
    d.isKinematic = kinematic;
    o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::BoxCollider>().SetEnabled(colliderOn);
    return o;
  }
  // Centred at y = -0.5 and 1 high, so the surface lies at y = 0. It spans x from -25 to 25,
  // enough for the twins at -3 and 3. It has no rigid body.
  void Ground() {
    auto& g = scene.CreateObject("Ground");
    g.transform().SetPosition({0, -0.5f, 0});
    engine::BoxColliderDef d;
    d.size = {50, 1};
    g.AddComponent<engine::BoxCollider>(d);
  }
  // The component sits on `from` and merely points at the body of `to`, so the direction decides
  // which object owns the spring. `to` needs its rigid body before this call.
  engine::SpringJoint& Spring(GameObject& from, GameObject& to) {
    engine::SpringJointDef d;
    d.connectedBody = to.GetComponent<engine::RigidBody>();
    d.frequency = 4;
    return from.AddComponent<engine::SpringJoint>(d);
  }
};

TEST_F(RagdollTest, TheSwitchHandsTheBodyToPhysicsWithTheRootsVelocityAndSwitchesTheWingsOn) {
  game::BoolVariable flying("IsFlying");
  auto batch = std::make_unique<engine::CreationBatch>(E());  // built whole, then created, as a prefab is
  GameObject& root = Body("Root", {0, 5}, nullptr, false, true);
  // Without gravity the root stays at its height during the frame that runs before the switch.
  root.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Still", nullptr, 1, {}}};
  auto& animator = root.AddComponent<engine::Animator>(controller);
  auto& controls = scene.CreateObject("Controls").AddComponent<game::ControlsManager>();
  controls.SetEnabled(false);
  auto& player = root.AddComponent<game::PlayerController>();
  player.ControlsManager = controls;
  player.isFlying = flying;
  auto& ragdoll = root.AddComponent<game::RagdollAnimationController>();
  // Torso and arm start kinematic with their colliders off, the opposite of what is expected after
  // the switch, so the checks below cannot pass on the initial state.
  GameObject& torso = Body("Torso", {0, 5}, &root, true, false);
  GameObject& arm = Body("Arm", {1, 5}, &torso, true, false);
  engine::HingeJointDef hd;
  hd.connectedBody = torso.GetComponent<engine::RigidBody>();
  arm.AddComponent<engine::HingeJoint>(hd);
  GameObject& wing = scene.CreateObject("Wing", &arm);
  wing.AddComponent<engine::RigidBody>();
  wing.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Rect({100, 20});
  wing.AddComponent<game::WingPhysics>();
  // Starts inactive, so that being active later can only come from the switch.
  wing.SetActive(false);
  ragdoll.bodyParts = {torso, arm};
  ragdoll.wings = {wing};
  // Ends the batch. The parts, wings and references are all assigned by now, so the components are
  // created with their wiring complete.
  batch.reset();
  Frames(1, H);
  ASSERT_EQ(ragdoll.joints.size(), 1u) << "the active hinges below the root, collected on creation";
  // The tree carries four rigid bodies counting the one on the inactive wing, so a size of three
  // shows that not all of them are collected.
  ASSERT_EQ(ragdoll.rbs.size(), 3u);

  // No frame runs between this and the operation, so the parts can be compared with exactly {4,
  // 2}, before any step changes their speed.
  root.GetComponent<engine::RigidBody>()->SetVelocity({4, 2});
  EXPECT_EQ(root.SendOperation("EnableRagdoll"), 1) << "reachable by name only";
  EXPECT_FALSE(animator.Enabled());
  // The root's own collider goes off while those of the parts come on.
  EXPECT_FALSE(root.GetComponent<engine::Collider>()->Enabled());
  for (GameObject* part : {&torso, &arm}) {
    SCOPED_TRACE(part->Name());
    auto* rb = part->GetComponent<engine::RigidBody>();
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_EQ(rb->Velocity(), (Vec2{4, 2})) << "no jolt: every part leaves with the root";
    EXPECT_TRUE(part->GetComponent<engine::Collider>()->Enabled());
  }
  EXPECT_TRUE(wing.ActiveSelf());
  EXPECT_EQ(player.currentPlayerStatus, game::PlayerController::PlayerStatus::Flying);
  EXPECT_TRUE(flying.Value());
  // The wing has been inactive until the switch, so it needs a frame before its area can be read.
  Frames(1, H);
  EXPECT_GT(wing.GetComponent<game::WingPhysics>()->wingArea, 0) << "the wing measured itself";
}

// Parts fall onto the ground. `hurt` has its own spring to `anchor` and slackens `limb`'s springs.
class BodyPartTest : public RagdollTest {
 protected:
  // Only `hurt` can touch the ground: the other two have their colliders off and no gravity. All
  // three bodies come before the springs, because Spring looks up the rigid body of its target.
  BodyPartTest() {
    Ground();
    hurt = &Body("Hurt", {0, 0.6f}, nullptr, false, true);
    anchor = &Body("Anchor", {0, 3}, nullptr, false, false);
    anchor->GetComponent<engine::RigidBody>()->SetGravityScale(0);
    limb = &Body("Limb", {3, 3}, nullptr, false, false);
    limb->GetComponent<engine::RigidBody>()->SetGravityScale(0);
    own = &Spring(*hurt, *anchor);
    // Both springs belong to `limb`, though one ends at `hurt`. They are reached through
    // bodyPartsToDisable, not through the part's own object.
    limbSprings = {&Spring(*limb, *anchor), &Spring(*limb, *hurt)};
    part = &hurt->AddComponent<game::BodyPartCollision>();
    part->bodyPartsToDisable = {limb};
    part->isDeadVariable = dead;
    // The listener counts and leaves `dead` alone, so the part still finds the flag false on its
    // next hit.
    part->OnPlayerDied.Wire([this] { ++died; });
  }
  /// Lets the part fall and land.
  void Land() { Frames(60, H); }

  GameObject *hurt = nullptr, *anchor = nullptr, *limb = nullptr;
  engine::SpringJoint* own = nullptr;
  std::vector<engine::SpringJoint*> limbSprings;
  game::BodyPartCollision* part = nullptr;
  game::BoolVariable dead{"IsDead"};
  int died = 0;
  // Owned by the fixture; a sound source is given just the raw pointer.
  std::unique_ptr<engine::AudioClip> hitClip = audiotest::Tone(300, 0.5);
};

TEST_F(BodyPartTest, TheFirstHitSlackensTheSpringsOnceAndEveryHitWhileAliveRaisesTheEvent) {
  Land();
  EXPECT_FALSE(own->Enabled());
  for (auto* s : limbSprings) EXPECT_FALSE(s->Enabled());
  EXPECT_EQ(died, 1);
  // The wiring has not set the flag: another hit raises again, and springs switched back on by
  // anything else stay on (the part's own spring is off, so it never slackens again).
  limbSprings[0]->SetEnabled(true);
  // Lifting the part off the ground lets it fall again, which makes a second, separate collision.
  hurt->GetComponent<engine::RigidBody>()->SetPosition({0, 1});
  Land();
  EXPECT_EQ(died, 2);
  EXPECT_TRUE(limbSprings[0]->Enabled());
}

TEST_F(BodyPartTest, AlreadyDeadThePartGoesLimpButRaisesNothing) {
  dead.SetValue(true);
  auto& sound = hurt->AddComponent<engine::AudioSource>(audiotest::Def(hitClip.get()));
  Land();
  EXPECT_FALSE(own->Enabled());
  EXPECT_FALSE(limbSprings[1]->Enabled());
  EXPECT_EQ(died, 0);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(BodyPartTest, AliveItPlaysItsSoundBeforeRaising) {
  auto& sound = hurt->AddComponent<engine::AudioSource>(audiotest::Def(hitClip.get()));
  bool playingWhenRaised = false;
  // Sampled inside the event to catch the order of sound and event. A check after Land would see
  // the state many frames later.
  part->OnPlayerDied.Wire([&] { playingWhenRaised = sound.IsPlaying(); });
  Land();
  EXPECT_TRUE(playingWhenRaised);
}

TEST_F(BodyPartTest, WithoutItsOwnSpringOrTheFlagAPartDoesLess) {
  engine::Destroy(*own);  // no spring of its own: it never slackens the others
  // Gives the destruction a frame to take effect before the landing. `own` must not be used from
  // here on.
  Frames(1, H);
  Land();
  for (auto* s : limbSprings) EXPECT_TRUE(s->Enabled());
  // Raising the event does not depend on having a spring to slacken.
  EXPECT_EQ(died, 1);

  // No is-dead variable: it never raises.
  part->isDeadVariable = nullptr;
  hurt->GetComponent<engine::RigidBody>()->SetPosition({0, 1});
  Land();
  // Still the 1 from the first landing: the second added nothing.
  EXPECT_EQ(died, 1);
}

TEST_F(BodyPartTest, TwoPartsLandingInTheSameStepBothRaise) {
  // Takes the fixture's own part out, leaving the twins as the only ones to land.
  hurt->SetActive(false);
  std::vector<std::uint64_t> frames;
  // Equal heights above a flat ground make both touch down in the same step.
  for (float x : {-3.0f, 3.0f}) {
    GameObject& p = Body("Twin", {x, 0.6f}, nullptr, false, true);
    auto& twin = p.AddComponent<game::BodyPartCollision>();
    twin.isDeadVariable = dead;
    twin.OnPlayerDied.Wire([&] { frames.push_back(E().FrameCount()); });
  }
  Land();
  // An ASSERT, because the next check indexes both entries.
  ASSERT_EQ(frames.size(), 2u) << "the flag was still false when each was handled";
  EXPECT_EQ(frames[0], frames[1]) << "in the same step";
}

}  // namespace
