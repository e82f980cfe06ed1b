// Capsules as one shape (their mass, their ray casts, their footing) and collision groups.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vec2;

// A capsule 0.5 wide and 2 tall (radius 0.25, a straight middle 1.5 long) standing on its end.
constexpr float R = 0.25f, HALF = 0.75f;

engine::RigidBody& Capsule(engine::GameObject& o, engine::RigidBodyDef def = {}) {
  auto& rb = o.AddComponent<engine::RigidBody>(def);
  engine::CapsuleColliderDef cd;
  cd.size = {2 * R, 2 * (HALF + R)};
  o.AddComponent<engine::CapsuleCollider>(cd);
  return rb;
}

int Fixtures(const engine::RigidBody& rb) {
  int n = 0;
  for (const b2Fixture* f = engine::detail::PhysicsInternals::BodyOf(rb)->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

TEST_F(PhysicsTest, ACapsuleIsOneShapeWithTheMassOfItsOutline) {
  auto& rb = Capsule(Object("Capsule", {0, 0}), Floating(3));
  Frames(1);
  EXPECT_EQ(Fixtures(rb), 1);
  // A rectangle 2R x 2 HALF and two half discs, their inertia about the middle per kilogram.
  const float rect = 4 * R * HALF, disc = engine::PI * R * R;
  const float third = 4 * R / (3 * engine::PI);  // a half disc's centroid from its flat side
  const float halfDisc = disc / 2;
  const float perArea =
      rect * (R * R + HALF * HALF) / 3 + 2 * halfDisc * (R * R / 2 - third * third + (HALF + third) * (HALF + third));
  EXPECT_NEAR(rb.Inertia(), 3 * perArea / (rect + disc), 1e-4);
  EXPECT_NEAR(rb.WorldCenterOfMass().y, 0, 1e-5);
}

TEST_F(PhysicsTest, RaysMeetACapsuleOnItsRoundOutline) {
  Capsule(Object("Capsule", {0, 0}), Floating());
  Frames(1);
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Vec2 origin, direction;
    float distance;  // to the outline; < 0: a miss
    Vec2 normal;
  } cases[] = {
      {"down onto the top", {0, 3}, {0, -1}, 3 - HALF - R, {0, 1}},
      {"across the side", {-2, 0.3f}, {1, 0}, 2 - R, {-1, 0}},
      {"at the top cap's centre", {3, HALF + 3}, {-diagonal, -diagonal}, 3 / diagonal - R, {diagonal, diagonal}},
      {"past the corner of the cap", {R + 0.01f, 3}, {0, -1}, -1, {}},
      {"from inside", {0, 0.5f}, {1, 0}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = engine::Physics::Raycast(c.origin, c.direction, 10);
    if (c.distance < 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3);
  }
}

// Whichever of the two Box2D takes first in their contact (the one made first in a fresh world),
// a capsule tipped over on its end pivots on its round cap: it neither hops nor sinks.
class CapsuleTipTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CapsuleTipTest, ACapsuleTippedOnItsEndPivotsWithoutAHop) {
  const bool groundFirst = GetParam();
  if (groundFirst) Ground();
  engine::RigidBodyDef d;
  d.constraints = engine::RigidBodyConstraints::FreezeRotation;
  auto& rb = Capsule(Object("Capsule", {0, HALF + R}), d);
  if (!groundFirst) Ground();
  Frames(30);  // settles on its end
  const float rest = rb.Position().y;
  rb.SetConstraints(engine::RigidBodyConstraints::None);
  rb.AddForceAtPosition({400, 0}, rb.Position() + Vec2{0, 1});
  Frames(1);
  EXPECT_LT(rb.AngularVelocity(), -500) << "it spins, degrees per second";
  EXPECT_LT(rb.Velocity().y, 0.01f) << "no hop off the flat of a tip";
  EXPECT_NEAR(rb.Position().y, rest, 0.005f);
}
INSTANTIATE_TEST_SUITE_P(Order, CapsuleTipTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GroundFirst" : "CapsuleFirst"; });

TEST_F(PhysicsTest, CollidersOfOneGroupNeverMeetWhateverTheirLayers) {
  Ground();
  const int group = physics.NewCollisionGroup();
  EXPECT_NE(physics.NewCollisionGroup(), group);
  engine::RigidBody& lower = BoxBody("Lower", {0, 0.5f});
  engine::RigidBody& upper = BoxBody("Upper", {0, 3});
  engine::RigidBody& other = BoxBody("Other", {3, 0.5f});
  engine::RigidBody& falling = BoxBody("Falling", {3, 3});
  auto collider = [](engine::RigidBody& rb) { return rb.gameObject().GetComponent<engine::BoxCollider>(); };
  collider(lower)->SetCollisionGroup(group);
  collider(upper)->SetCollisionGroup(group);
  collider(falling)->SetCollisionGroup(group);  // its partner below has no group
  Frames(100);
  EXPECT_NEAR(upper.Position().y, 0.5f, 0.05f) << "fell through its groupmate onto the ground";
  EXPECT_NEAR(falling.Position().y, 1.5f, 0.05f) << "landed on a box outside its group";
  EXPECT_NEAR(other.Position().y, 0.5f, 0.05f);

  // Leaving the group makes them meet again: the two overlapping boxes are pushed apart.
  collider(upper)->SetCollisionGroup(0);
  Frames(60);
  EXPECT_GT(std::abs(upper.Position().x - lower.Position().x) + std::abs(upper.Position().y - lower.Position().y),
            0.9f);
}

}  // namespace
}  // namespace physicstest
