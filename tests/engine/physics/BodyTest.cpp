// Rigid bodies: continuous forces, pose ownership, kinematic switching and constraints.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::RigidBodyConstraints;
using engine::Vec2;

TEST_F(PhysicsTest, ForcesActForOneStepScaledByItsLengthAndDividedByMass) {
  auto& rb = BoxBody("Body", {0, 5}, Floating(2));
  Frames(1);
  rb.AddForce({10, 0});
  rb.AddForce({0, 4});  // several before one step add up
  Frames(1);
  EXPECT_NEAR(rb.Velocity().x, 10 * H / 2, 1e-6);
  EXPECT_NEAR(rb.Velocity().y, 4 * H / 2, 1e-6);
  Frames(1);  // the force is spent
  EXPECT_NEAR(rb.Velocity().x, 10 * H / 2, 1e-6);

  // Torque: the angular velocity gains tau*h/I (reported in degrees per second).
  const float inertia = rb.Inertia();
  EXPECT_NEAR(inertia, 2 * (1.0f + 1.0f) / 12, 1e-5);  // a 1x1 box of 2 kg
  rb.AddTorque(3);
  Frames(1);
  EXPECT_NEAR(rb.AngularVelocity(), 3 * H / inertia * engine::RAD2DEG, 1e-3);
}

TEST_F(PhysicsTest, ForceAtPositionOffTheCentreOfMassAddsSpin) {
  auto& rb = BoxBody("Body", {0, 5}, Floating());
  Frames(1);
  EXPECT_EQ(rb.WorldCenterOfMass(), (Vec2{0, 5}));
  rb.AddForceAtPosition({10, 0}, rb.WorldCenterOfMass());
  Frames(1);
  EXPECT_FLOAT_EQ(rb.AngularVelocity(), 0);
  // Pushing right one unit above the centre turns it clockwise, and still moves it by F*h/m.
  rb.AddForceAtPosition({10, 0}, rb.WorldCenterOfMass() + Vec2{0, 1});
  Frames(1);
  EXPECT_NEAR(rb.Velocity().x, 2 * 10 * H, 1e-5);
  float expected = -10 * 1 * H / rb.Inertia() * engine::RAD2DEG;
  EXPECT_NEAR(rb.AngularVelocity(), expected, 1e-2);
}

TEST_F(PhysicsTest, SimulatedBodiesWriteTheirPoseAndAreNotDraggedByTheirParent) {
  auto& parent = Object("Parent", {0, 0});
  auto& rb = BoxBody("Child", {2, 10}, {}, &parent);
  Frames(10);
  Vec2 before = rb.transform().Position().xy();
  EXPECT_LT(before.y, 10);  // falling, and the transform follows the body
  EXPECT_NEAR(before.y, rb.Position().y, 1e-5);

  parent.transform().SetPosition({100, 50, 0});
  Frames(1);
  Vec2 after = rb.transform().Position().xy();
  EXPECT_NEAR(after.x, 2, 1e-4);
  EXPECT_LT(after.y, before.y);
  EXPECT_NEAR(after.y, rb.Position().y, 1e-4);
}

// A body under a body: the lower one's local pose is worked out from the upper one's world map
// as written in the same step, whatever the scale and turn of the object above both.
TEST_F(PhysicsTest, NestedBodiesKeepTheirTransformOnTheBodyUnderAnyParentScale) {
  struct Case {
    engine::Vec3 scale;
    float turn;
  };
  for (const Case& c : {Case{{1, 1, 1}, 0}, Case{{2, 2, 1}, 30}, Case{{-1, -1, 1}, 0}, Case{{-2, -2, 1}, 45},
                        Case{{2, 1, 1}, 20}, Case{{-1, 1, 1}, 0}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << "," << c.scale.y << " turn " << c.turn);
    FreshScene();
    auto& root = Object("Root", {1, 2});
    root.transform().SetLocalScale(c.scale);
    root.transform().SetLocalRotation(c.turn);
    engine::RigidBodyDef spin = Floating();
    spin.angularDamping = 0;
    auto& upper = BoxBody("Upper", {3, 4}, spin, &root);
    auto& lower = BoxBody("Lower", {5, 7}, spin, &upper.gameObject());
    lower.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);  // no push apart
    Frames(1);
    upper.SetVelocity({1, 2});
    upper.SetAngularVelocity(90);
    lower.SetVelocity({-2, 1});
    lower.SetAngularVelocity(-40);
    Frames(5);
    for (engine::RigidBody* rb : {&upper, &lower}) {
      const Vec2 at = rb->transform().Position().xy();
      EXPECT_NEAR(at.x, rb->Position().x, 1e-3) << rb->gameObject().Name();
      EXPECT_NEAR(at.y, rb->Position().y, 1e-3) << rb->gameObject().Name();
    }
  }
}

TEST_F(PhysicsTest, ATransformSetByCodeMovesItsBodyBeforeTheNextStep) {
  auto& rb = BoxBody("Body", {0, 0}, Floating());
  Frames(1);
  rb.transform().SetPosition({7, 3, 0});
  rb.transform().SetRotation(30);
  Frames(1);
  EXPECT_NEAR(rb.Position().x, 7, 1e-5);
  EXPECT_NEAR(rb.Position().y, 3, 1e-5);
  EXPECT_NEAR(rb.Rotation(), 30, 1e-4);
  rb.SetPosition({-1, -2});  // and the body's own setter moves the transform at once
  EXPECT_EQ(rb.transform().Position().xy(), (Vec2{-1, -2}));
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndSwitchToSimulatedKeepingThePose) {
  auto& root = Object("Root", {0, 0});
  engine::RigidBodyDef kin;
  kin.isKinematic = true;
  auto& part = BoxBody("Part", {1, 2}, kin, &root);
  part.transform().SetLocalRotation(15);
  Frames(1);
  EXPECT_NEAR(part.Position().y, 2, 1e-5);  // no gravity on a kinematic body

  root.transform().SetPosition({10, 0, 0});  // a kinematic child goes with its parent
  Frames(1);
  EXPECT_NEAR(part.Position().x, 11, 1e-5);

  root.transform().SetPosition({20, 0, 0});
  part.SetKinematic(false);  // before the next step: takes the transform's pose now
  part.SetVelocity({3, 0});
  EXPECT_NEAR(part.Position().x, 21, 1e-5);
  EXPECT_NEAR(part.Rotation(), 15, 1e-4);
  EXPECT_FALSE(part.IsKinematic());
  Frames(1);
  EXPECT_NEAR(part.Velocity().x, 3, 1e-5);
  EXPECT_NEAR(part.Position().x, 21 + 3 * H, 1e-4);
  EXPECT_NEAR(part.Velocity().y, -9.81f * H, 1e-4);
  EXPECT_FLOAT_EQ(part.Mass(), 1);
  EXPECT_GT(part.Inertia(), 0);
}

TEST_F(PhysicsTest, ConstraintsHoldTheFrozenAxesUntilRemoved) {
  engine::RigidBodyDef d = Floating();
  d.gravityScale = 1;
  d.constraints = RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotation;
  auto& rb = BoxBody("Body", {0, 5}, d);
  for (int i = 0; i < 10; ++i) {
    rb.AddForceAtPosition({50, 0}, rb.WorldCenterOfMass() + Vec2{0, 0.5f});
    Frames(1);
  }
  EXPECT_NEAR(rb.Position().x, 0, 1e-3);
  EXPECT_NEAR(rb.Rotation(), 0, 1e-3);
  EXPECT_LT(rb.Position().y, 5);  // y is free

  rb.SetConstraints(RigidBodyConstraints::None);
  rb.AddForceAtPosition({50, 0}, rb.WorldCenterOfMass() + Vec2{0, 0.5f});
  Frames(1);
  EXPECT_GT(rb.Velocity().x, 0.5f);
  EXPECT_LT(rb.AngularVelocity(), -1);

  rb.SetConstraints(RigidBodyConstraints::FreezePosition);  // pinned where it is now, still turning
  Vec2 at = rb.Position();
  Frames(10);
  EXPECT_NEAR(rb.Position().x, at.x, 1e-3);
  EXPECT_NEAR(rb.Position().y, at.y, 1e-3);
  EXPECT_LT(rb.AngularVelocity(), -1);
}

TEST_F(PhysicsTest, MassSpreadsOverTheShapesAndGravityScaleApplies) {
  engine::RigidBodyDef d;
  d.mass = 4;
  d.gravityScale = 0.5f;
  auto& rb = BoxBody("Body", {0, 5}, d);
  Frames(1);
  EXPECT_FLOAT_EQ(rb.Mass(), 4);
  EXPECT_NEAR(rb.Inertia(), 4 * 2.0f / 12, 1e-5);
  EXPECT_NEAR(rb.Velocity().y, -9.81f * 0.5f * H, 1e-5);
  rb.SetMass(8);
  EXPECT_NEAR(rb.Inertia(), 8 * 2.0f / 12, 1e-5);
}

TEST_F(PhysicsTest, ADisabledOrDestroyedBodyLeavesTheSimulation) {
  Ground();
  auto& rb = BoxBody("Body", {0, 3});
  Frames(1);
  rb.gameObject().SetActive(false);
  Frames(20);
  EXPECT_NEAR(rb.transform().Position().y, rb.Position().y, 1e-6);
  float frozen = rb.Position().y;
  Frames(5);
  EXPECT_FLOAT_EQ(rb.Position().y, frozen);
  rb.gameObject().SetActive(true);
  Frames(5);
  EXPECT_LT(rb.Position().y, frozen);

  // Destroying the body leaves its collider behind as a static one.
  auto& box = *rb.gameObject().GetComponent<engine::BoxCollider>();
  engine::Destroy(rb);
  Frames(1);
  EXPECT_TRUE(box.IsAttached());
  EXPECT_EQ(box.AttachedRigidBody(), nullptr);
  auto& falling = BoxBody("Falling", {box.transform().Position().x, 5});
  Frames(100);
  EXPECT_GT(falling.Position().y, box.transform().Position().y + 0.9f);  // rests on it
}

}  // namespace
}  // namespace physicstest
