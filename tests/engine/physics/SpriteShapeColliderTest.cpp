// A polygon collider on an object with a spline shape takes the shape's collider outline and
// follows its rebuilds; a collider given its own points does not.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/SpriteShape.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vec2;

class SpriteShapeColliderTest : public physicstest::PhysicsTest {
 protected:
  // A 10 x 4 slab whose top is at `top`, centred on the object.
  static void Slab(engine::Spline& s, float top) {
    s.Clear();
    s.InsertPointAt(0, {-5, -2});
    s.InsertPointAt(1, {-5, top});
    s.InsertPointAt(2, {5, top});
    s.InsertPointAt(3, {5, -2});
  }
  static float GroundAt(float x) {
    auto hit = engine::Physics::Raycast({x, 50}, {0, -1}, 100);
    return hit ? hit->point.y : -1000;
  }
};

TEST_F(SpriteShapeColliderTest, FollowsTheShapeOutlineAndItsRebuilds) {
  auto& o = Object("Block", {20, 0});
  auto& shape = o.AddComponent<engine::SpriteShape>();
  Slab(shape.spline(), 1);
  auto& collider = o.AddComponent<engine::PolygonCollider>();
  EXPECT_TRUE(collider.FollowsShape());
  EXPECT_EQ(collider.Points(), shape.ColliderOutline());
  EXPECT_NEAR(GroundAt(20), 1, 1e-4f);

  // A new spline and a collider offset reach the collider when the shape rebuilds.
  Slab(shape.spline(), 3);
  shape.SetColliderOffset(0.25f);
  shape.Rebuild();
  EXPECT_EQ(collider.Points(), shape.ColliderOutline());
  EXPECT_NEAR(GroundAt(20), 3.25f, 1e-4f);
  EXPECT_NEAR(GroundAt(24.9f), 3.25f, 1e-4f);

  // The frame's own rebuild picks up changes too; the body follows the object when it moves.
  Slab(shape.spline(), 2);
  o.transform().SetPosition({60, 0, 0});
  Frames(1);
  EXPECT_NEAR(GroundAt(60), 2.25f, 1e-4f);
  EXPECT_EQ(GroundAt(20), -1000);
}

TEST_F(SpriteShapeColliderTest, TakesTheOutlineWhenEnabledLater) {
  auto& o = Object("Block", {0, 0});
  auto& shape = o.AddComponent<engine::SpriteShape>();
  Slab(shape.spline(), 1);
  auto& collider = o.AddComponent<engine::PolygonCollider>();
  collider.SetEnabled(false);
  Slab(shape.spline(), 4);  // changed while off, and not rebuilt since
  collider.SetEnabled(true);
  EXPECT_NEAR(GroundAt(0), 4, 1e-4f);
}

TEST_F(SpriteShapeColliderTest, ACollidersOwnPointsWin) {
  auto& o = Object("Block", {0, 0});
  auto& shape = o.AddComponent<engine::SpriteShape>();
  Slab(shape.spline(), 1);
  engine::PolygonColliderDef def;
  def.points = {{-1, -1}, {1, -1}, {1, 0.5f}, {-1, 0.5f}};
  auto& own = o.AddComponent<engine::PolygonCollider>(def);
  EXPECT_FALSE(own.FollowsShape());
  Slab(shape.spline(), 3);
  shape.Rebuild();
  EXPECT_EQ(own.Points(), def.points);
  EXPECT_NEAR(GroundAt(0), 0.5f, 1e-4f);

  // SetPoints takes a following collider off the shape as well.
  auto& other = Object("Other", {30, 0});
  auto& otherShape = other.AddComponent<engine::SpriteShape>();
  Slab(otherShape.spline(), 1);
  auto& follower = other.AddComponent<engine::PolygonCollider>();
  follower.SetPoints(def.points);
  Slab(otherShape.spline(), 3);
  otherShape.Rebuild();
  EXPECT_FALSE(follower.FollowsShape());
  EXPECT_NEAR(GroundAt(30), 0.5f, 1e-4f);
}

}  // namespace
