// The wing's lift and drag, its angle of attack and its measured size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/WingPhysics.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;

constexpr float H = 0.02f;  // one physics step per frame

class WingPhysicsTest : public testsupport::GameTest {
 protected:
  engine::Scene& scene = EmptyScene();

  /// A floating 1 kg wing whose sprite is `size` big, turned by `rotation` degrees.
  game::WingPhysics& Wing(float rotation, Vec2 size = {1, 0.2f}) {
    auto& o = scene.CreateObject("Wing");
    o.transform().SetRotation(rotation);
    engine::RigidBodyDef d;
    d.gravityScale = 0;
    d.angularDamping = 0;
    o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Rect(size * 100, 100);
    return o.AddComponent<game::WingPhysics>();
  }
  /// One step of the wing moving at `velocity`; returns the body's velocity after it.
  Vec2 Step(game::WingPhysics& w, Vec2 velocity) {
    auto* body = w.GetComponent<engine::RigidBody>();
    body->SetVelocity(velocity);
    Frames(1, H);
    return body->Velocity();
  }
};

TEST_F(WingPhysicsTest, LiftAlongTheWingsUpAndDragAgainstTheMotion) {
  // At 10 units per second with the default coefficients and a wing 1 unit wide:
  // drag 0.5 * 0.15 * 100 = 7.5 whatever the angle, lift 0.5 * 1 * 0.35 * sin a |cos a| * 100.
  struct Case {
    const char* what;
    float rotation;   // the wing's, degrees
    Vec2 velocity;
    float attack;     // expected angle of attack, degrees
    float lift;       // expected lift along the wing's up (negative: along its down)
  };
  const Case cases[] = {
      {"45 degrees nose up", 45, {10, 0}, 45, 8.75f},
      {"45 degrees nose down", -45, {10, 0}, -45, -8.75f},
      {"flying backwards at 135 degrees", 135, {10, 0}, 135, 8.75f},
      {"along the chord", 30, {10 * std::cos(0.5235988f), 10 * std::sin(0.5235988f)}, 0, 0},
      {"straight along the normal", 0, {0, -10}, 90, 0},
      {"opposite the chord", 0, {-10, 0}, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Measured level (1 unit wide), then turned to the case's angle.
    game::WingPhysics& w = Wing(0);
    Step(w, {0, 0});
    ASSERT_FLOAT_EQ(w.wingArea, 1);
    w.GetComponent<engine::RigidBody>()->SetRotation(c.rotation);
    Vec2 after = Step(w, c.velocity);
    EXPECT_NEAR(w.angleAttack * engine::RAD2DEG, c.attack, 1e-3f);
    EXPECT_NEAR(w.speed, 10, 1e-4f);
    EXPECT_NEAR(w.dragMagnitude, 7.5f, 1e-4f);
    const Vec2 against = c.velocity.Normalized() * -7.5f;
    EXPECT_NEAR(w.drag.x, against.x, 1e-4f);
    EXPECT_NEAR(w.drag.y, against.y, 1e-4f);
    const Vec2 up = w.transform().Up();
    EXPECT_NEAR(w.lift.x, up.x * c.lift, 1e-4f);
    EXPECT_NEAR(w.lift.y, up.y * c.lift, 1e-4f);
    EXPECT_NEAR(w.liftMagnitude, std::fabs(c.lift), 1e-4f);
    EXPECT_NEAR(w.wingNormal.x, up.x, 1e-6f);
    EXPECT_NEAR(w.wingNormal.y, up.y, 1e-6f);
    // Both forces act on the 1 kg body for the step.
    const Vec2 expected = c.velocity + (w.lift + w.drag) * H;
    EXPECT_NEAR(after.x, expected.x, 1e-4f);
    EXPECT_NEAR(after.y, expected.y, 1e-4f);
    engine::Destroy(w.gameObject());
    Frames(1, H);
  }
}

TEST_F(WingPhysicsTest, OppositeTheChordTheAngleIsPlus180AndAtRestEverythingIsZero) {
  game::WingPhysics& back = Wing(0);
  Step(back, {-10, 0});
  EXPECT_EQ(back.angleAttack, 180 * engine::DEG2RAD) << "a zero cross product counts as positive";
  EXPECT_LT(back.liftMagnitude, 1e-4f);

  game::WingPhysics& still = Wing(20);
  Vec2 after = Step(still, {0, 0});
  EXPECT_EQ(still.angleAttack, 0);
  EXPECT_EQ(still.speed, 0);
  EXPECT_EQ(still.drag, (Vec2{0, 0}));
  EXPECT_EQ(still.lift, (Vec2{0, 0}));
  EXPECT_EQ(after, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(still.rotation, 20);
}

TEST_F(WingPhysicsTest, TheAreaIsTheSpritesWidthOnScreenWhenFirstSwitchedOn) {
  // A 2 x 0.5 sprite tilted by 30 degrees: 2 cos 30 + 0.5 sin 30 wide, 2 sin 30 + 0.5 cos 30 high.
  game::WingPhysics& w = Wing(30, {2, 0.5f});
  Step(w, {0, 0});
  EXPECT_NEAR(w.wingArea, 2 * std::cos(0.5235988f) + 0.25f, 1e-4f);
  EXPECT_EQ(w.wingWidth, w.wingArea);
  EXPECT_NEAR(w.wingHeight, 1 + 0.5f * std::cos(0.5235988f), 1e-4f);
  // Measured once: turning the wing later changes nothing.
  const float area = w.wingArea;
  w.GetComponent<engine::RigidBody>()->SetRotation(0);
  Step(w, {5, 0});
  EXPECT_EQ(w.wingArea, area);
  // The lift uses that area: 0.5 * area * 0.35 * sin a |cos a| * v^2 at the new angle (0 here).
  EXPECT_LT(w.liftMagnitude, 1e-5f);
}

}  // namespace
