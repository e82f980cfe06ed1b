// Spring and hinge joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vec2;

class JointTest : public PhysicsTest {
 protected:
  /// Two floating bodies 2 apart joined by a spring on the first.
  engine::SpringJoint& Pair(engine::RigidBodyDef def = Floating()) {
    a = &BoxBody("A", {0, 0}, def);
    b = &BoxBody("B", {2, 0}, def);
    engine::SpringJointDef sd;
    sd.connectedBody = b;
    sd.frequency = 2;
    sd.dampingRatio = 0.5f;
    return a->gameObject().AddComponent<engine::SpringJoint>(sd);
  }
  float Gap() const { return b->Position().x - a->Position().x; }
  engine::RigidBody* a = nullptr;
  engine::RigidBody* b = nullptr;
};

TEST_F(JointTest, ASpringSetShorterPullsTogetherAndLongerPushesApart) {
  struct Case {
    float distance;
    float lo, hi;  // where the gap settles
  };
  for (Case c : {Case{1, 0.95f, 1.05f}, Case{3, 2.95f, 3.05f}, Case{2, 1.99f, 2.01f}}) {
    SCOPED_TRACE(c.distance);
    FreshScene();
    auto& spring = Pair();
    EXPECT_FLOAT_EQ(spring.Distance(), 2);  // measured when made
    spring.SetDistance(c.distance);
    EXPECT_FLOAT_EQ(spring.Distance(), c.distance);
    Frames(10);
    if (c.distance < 2) {
      EXPECT_LT(Gap(), 1.9f);
    } else if (c.distance > 2) {
      EXPECT_GT(Gap(), 2.1f);
    }
    Frames(300);
    EXPECT_GT(Gap(), c.lo);
    EXPECT_LT(Gap(), c.hi);
    EXPECT_NEAR(spring.CurrentLength(), Gap(), 1e-4);
  }
}

TEST_F(JointTest, ASpringBetweenKinematicBodiesTakesHoldWhenTheyAreSimulated) {
  engine::RigidBodyDef kin = Floating();
  kin.isKinematic = true;
  auto& spring = Pair(kin);
  Frames(1);
  spring.SetDistance(1);
  a->SetKinematic(false);
  b->SetKinematic(false);
  Frames(300);
  EXPECT_NEAR(Gap(), 1, 0.05f);
}

TEST_F(JointTest, AJointIsClearedWhenItsBodyGoesAndWaitsForItsBodies) {
  auto& spring = Pair();
  EXPECT_TRUE(spring.IsCreated());
  spring.SetEnabled(false);
  EXPECT_FALSE(spring.IsCreated());
  spring.SetEnabled(true);
  EXPECT_TRUE(spring.IsCreated());
  EXPECT_FLOAT_EQ(spring.Distance(), 2);  // kept, not measured again

  b->gameObject().SetActive(false);  // a joint only exists while both bodies are alive
  Frames(1);
  EXPECT_TRUE(spring.IsCreated());   // Box2D keeps it on a switched-off body
  b->gameObject().SetActive(true);

  engine::Destroy(b->gameObject());  // Box2D takes the joint with the body
  Frames(1);
  EXPECT_FALSE(spring.IsCreated());
  Frames(5);
  EXPECT_FALSE(spring.IsCreated());  // never re-made to the world instead
  engine::Destroy(a->gameObject());
  Frames(1);
}

TEST_F(JointTest, TheJoinedBodiesCollideOnlyWhenTheJointSaysSo) {
  for (bool collide : {false, true}) {
    SCOPED_TRACE(collide);
    FreshScene();
    // Two unit boxes overlapping by half, held at that distance by a rigid rod.
    a = &BoxBody("A", {0, 0}, Floating());
    b = &BoxBody("B", {0.5f, 0}, Floating());
    engine::SpringJointDef sd;
    sd.connectedBody = b;
    sd.frequency = 0;
    sd.enableCollision = collide;
    a->gameObject().AddComponent<engine::SpringJoint>(sd);
    Frames(30);
    // Touching bodies push each other off the line, turning about the rod; apart, nothing moves.
    const float turned = std::abs(a->Rotation()) + std::abs(b->Rotation()) + std::abs(b->Position().y - a->Position().y);
    if (collide)
      EXPECT_GT(turned, 0.01f);
    else
      EXPECT_NEAR(turned, 0, 1e-4f);
  }
}

TEST_F(JointTest, AHingeTurnsAboutItsAnchorWithinItsLimits) {
  Object("Pin", {0, 0});
  auto& arm = BoxBody("Arm", {1, 0}, {});
  engine::HingeJointDef hd;  // to the world, at the arm's left end
  hd.anchor = {-1, 0};
  hd.useLimits = true;
  hd.lowerAngle = -30;
  hd.upperAngle = 30;
  auto& hinge = arm.gameObject().AddComponent<engine::HingeJoint>(hd);
  EXPECT_EQ(hinge.ConnectedAnchor(), (Vec2{0, 0}));  // auto-configured: where the anchor is
  Frames(100);
  EXPECT_NEAR(hinge.JointAngle(), -30, 1.5f);
  EXPECT_NEAR(arm.Rotation(), -30, 1.5f);
  // The anchor stays put: the arm's centre is one unit from it.
  EXPECT_NEAR(arm.Position().Length(), 1, 0.02f);
  hinge.SetUseLimits(false);
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    lowest = std::min(lowest, arm.Rotation());
  }
  EXPECT_LT(lowest, -80);  // swings down past the old limit
  EXPECT_NEAR(arm.Position().Length(), 1, 0.02f);
}

// The app's engine unloads its scenes after the physics world is gone: a joint switched off
// earlier (a spring gone slack) must not reach back into the dead world then.
class JointLifetimeTest : public testsupport::EngineTest {};

TEST_F(JointLifetimeTest, AJointSwitchedOffOutlivesItsWorld) {
  auto world = std::make_unique<engine::PhysicsWorld>(E());
  engine::Scene& s = EmptyScene();
  auto body = [&](const char* name, float x) -> engine::RigidBody& {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition({x, 0, 0});
    engine::RigidBodyDef floating;
    floating.gravityScale = 0;
    auto& rb = o.AddComponent<engine::RigidBody>(floating);
    o.AddComponent<engine::BoxCollider>();
    return rb;
  };
  engine::RigidBody& a = body("A", 0);
  engine::SpringJointDef sd;
  sd.connectedBody = &body("B", 2);
  engine::Ref<engine::SpringJoint> spring = a.gameObject().AddComponent<engine::SpringJoint>(sd);
  Frames(1);
  spring->SetEnabled(false);
  world.reset();
  E().Scenes().UnloadAll();  // ASan reports a use after free here if the joint kept the world
  EXPECT_FALSE(spring);
}

}  // namespace
}  // namespace physicstest
