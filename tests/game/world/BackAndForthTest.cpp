// A moving obstacle's way: from its start to the far end in half a period and back, easing at
// both ends, at any frame rate; a kinematic body on it follows.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/world/BackAndForth.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;
using game::BackAndForth;

TEST(BackAndForthWayTest, GoesThereInHalfAPeriodAndBack) {
  const Vec2 from{2, 1}, to{6, -3};
  struct Case {
    float t;
    Vec2 at;
  } cases[] = {{0, from}, {1, {4, -1}}, {2, to}, {3, {4, -1}}, {4, from}, {6, to}, {4000002, to}};
  for (const Case& c : cases) {
    const Vec2 p = BackAndForth::At(from, to, 4, c.t);
    EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.t;
    EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.t;
  }
  // Slow at the ends, fast in the middle.
  EXPECT_LT(BackAndForth::At(from, to, 4, 0.2f).x - from.x, 0.1f);
  EXPECT_EQ(BackAndForth::At(from, to, 0, 1).x, from.x) << "no period: it stays";
}

class BackAndForthTest : public testsupport::GameTest {};

TEST_F(BackAndForthTest, AKinematicObstacleFollowsItsWayAtAnyFrameRate) {
  for (float dt : {1.0f / 30, 1.0f / 144}) {
    engine::Scene& scene = EmptyScene();
    auto& o = scene.CreateObject("Obstacle");
    o.transform().SetPosition({0, 5, 0});
    engine::RigidBodyDef body;
    body.isKinematic = true;
    auto& rb = o.AddComponent<engine::RigidBody>(body);
    o.AddComponent<engine::BoxCollider>();
    auto& mover = o.AddComponent<BackAndForth>();
    mover.to = {10, 5};
    mover.period = 2;
    Frames(static_cast<int>(1 / dt + 0.5f), dt);  // half a period
    EXPECT_NEAR(rb.Position().x, 10, 0.3f) << dt;
    Frames(static_cast<int>(1 / dt + 0.5f), dt);
    EXPECT_NEAR(rb.Position().x, 0, 0.3f) << dt;
    EXPECT_EQ(rb.Position().y, 5);
  }
}

}  // namespace
