// The camera that follows and zooms with speed, the constant drift, the shake and the parallax
// layers.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/CameraAutoMovement.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/KeepInView.h"
#include "game/world/ParallaxScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Moves cameras, bodies and layers through frames of chosen length and compares their places with
// values worked out by hand. The helpers set up the scene before the first frame, since the
// scripts take their offsets and start positions from it. Physics moves the body, the follow
// script places the camera by it, and shake and parallax work from where the camera then stands.
// Frame lengths are varied around the physics step of 0.02 s, so a frame may hold no step, one or
// several.
class CameraTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();

  engine::RigidBody& Body(Vec2 at, Vec2 velocity) {
    auto& o = scene->CreateObject("Body");
    o.transform().SetPosition({at, 0});
    engine::RigidBodyDef d;
    // Without gravity the velocity stays as given, which keeps positions and the zoom's speed
    // predictable.
    d.gravityScale = 0;
    d.velocity = velocity;
    auto& rb = o.AddComponent<engine::RigidBody>(d);
    o.AddComponent<engine::CircleCollider>();
    return rb;
  }
  engine::Camera& Cam(Vec3 at, float size = 5) {
    auto& o = scene->CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<engine::Camera>();
    c.SetOrthographicSize(size);
    return c;
  }
  game::CameraFollow& Follow(engine::Camera& cam, engine::GameObject& followed) {
    auto& f = cam.gameObject().AddComponent<game::CameraFollow>();
    f.objectToFollow = followed;
    return f;
  }
};

TEST_F(CameraTest, FollowFitsNarrowScreensSoTheBodyStandsWhereItWouldOnTheReferenceScreen) {
  auto& rb = Body({3, 1}, {});
  auto& cam = Cam({8, 4, -10}, 4);  // the body at the left and low of the view
  Follow(cam, rb.gameObject()).referenceAspect = 16.0f / 9;
  auto viewportAt = [&](int w, int h) {
    engine::Screen::SetSize(w, h);
    Frames(2);
    return cam.WorldToViewportPoint(rb.transform().Position()).xy();
  };
  const Vec2 reference = viewportAt(1600, 900);
  // The reference view is 2 x 4 x 16/9 = 14.22 units wide and the body is 5 left of the camera, so
  // x is 0.5 - 5/14.22 = 0.15. In height it is 3 below the middle of 8 units, so y is 0.125.
  EXPECT_NEAR(reference.x, 0.5f - 5 / (2 * 4 * 16.0f / 9), 1e-4f);
  // Keeping x means keeping the half width of 7.11. At 800x600 the size becomes 7.11 / (4/3) =
  // 5.33, and for y to stay at 0.125 the camera must then stand 4 above the body instead of 3.
  for (auto [w, h] : {std::pair{900, 2100}, std::pair{480, 800}, std::pair{800, 600}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const Vec2 v = viewportAt(w, h);
    EXPECT_NEAR(v.x, reference.x, 1e-3f);
    EXPECT_NEAR(v.y, reference.y, 1e-3f);
    EXPECT_GT(cam.OrthographicSize(), 4) << "a taller view";
  }
  // A wider screen keeps the height and shows more to the sides: the body nearer the middle.
  const Vec2 wide = viewportAt(2100, 900);
  EXPECT_FLOAT_EQ(cam.OrthographicSize(), 4);
  // At 2100x900 the view is 18.67 units wide, so x is 0.5 - 5/18.67 = 0.23, against 0.15 on the
  // reference screen.
  EXPECT_GT(wide.x, reference.x);
  EXPECT_LT(wide.x, 0.5f);
  EXPECT_NEAR(wide.y, reference.y, 1e-4f);
}

TEST_F(CameraTest, FollowNeverLagsTheBodyWhateverTheFrameTime) {
  auto& rb = Body({3, 1}, {12, -4});
  auto& cam = Cam({5, 3, -10});
  auto& f = Follow(cam, rb.gameObject());
  Frames(1);
  // Camera minus body as they were placed, (5 - 3, 3 - 1, -10), although the body has already
  // moved in this frame.
  EXPECT_EQ(f.offset, (Vec3{2, 2, -10}));
  EXPECT_EQ(f.rbToFollow.get(), &rb);
  EXPECT_EQ(f.cam.get(), &cam);
  EXPECT_EQ(f.initialCameraSize, 5);
  // Short frames mostly hold no physics step and the 0.1 s one holds several. The exact comparison
  // fails if the camera is placed before the body's last move of the frame.
  for (float dt : {0.02f, 1.0f / 60, 0.05f, 0.005f, 0.1f}) {
    for (int i = 0; i < 7; ++i) {
      E().Frame(dt);
      EXPECT_EQ(cam.transform().Position(), rb.transform().Position() + f.offset) << "dt " << dt;
    }
  }
  // Guards against a body that never moved, for which the loop would pass as well. About 1.3 s at
  // 12 units a second takes it from 3 to about 19.
  EXPECT_GT(rb.transform().Position().x, 15);
}

TEST_F(CameraTest, ZoomAddsNothingAtRestAndApproachesTwoAtSpeedTen) {
  auto& still = Body({0, 0}, {});
  auto& stillCam = Cam({0, 0, -10}, 6);
  Follow(stillCam, still.gameObject());
  Frames(100);
  EXPECT_EQ(stillCam.OrthographicSize(), 6);

  scene = &EmptyScene();
  auto& moving = Body({0, 100}, {6, 8});  // speed 10
  auto& cam = Cam({0, 100, -10}, 5);
  auto& f = Follow(cam, moving.gameObject());
  Frames(1);  // start, then the first step
  int steps = 1;
  for (; steps < 50; ++steps) Frames(1);
  // Each step closes 2 % of the gap to the final offset of 2, so 0.98^50 = 0.36 of it is left and
  // the size is about 6.27.
  EXPECT_NEAR(cam.OrthographicSize(), 5 + 2 * (1 - std::pow(0.98f, 50)), 1e-3f) << "about 63 % after 50 steps";
  EXPECT_NEAR(f.velocityZoomOffsetFinal, 2, 1e-4f);
  Frames(450);
  EXPECT_NEAR(cam.OrthographicSize(), 7, 1e-3f);
  // The size nears 7 from below: after 500 steps about 0.0001 is still missing, so overshooting
  // would show here.
  EXPECT_LT(cam.OrthographicSize(), 7);
}

TEST_F(CameraTest, AutoMovementStepsOncePerPhysicsStepAndFlattensZ) {
  auto& o = scene->CreateObject("Drifter");
  o.transform().SetPosition({1, 2, -10});
  o.AddComponent<game::CameraAutoMovement>().velocity = {0.1f, 0};
  auto before = physics.StepCount();
  for (int i = 0; i < 37; ++i) E().Frame(1.0f / 60);
  // The steps are counted rather than derived from the time, so rounding at the edge of a step
  // cannot upset the test. 37 frames are about 0.62 s, or some 30 steps.
  const auto steps = physics.StepCount() - before;
  ASSERT_GT(steps, 25u);
  // The velocity is a distance per step, not per second: 30 steps of 0.1 lead from 1 to 4.
  EXPECT_NEAR(o.transform().Position().x, 1 + 0.1f * steps, 1e-4f);
  EXPECT_EQ(o.transform().Position().y, 2);
  EXPECT_EQ(o.transform().Position().z, 0);
}

TEST_F(CameraTest, ShakeLastsItsDurationFadesOutAndRearms) {
  // A fixed seed makes the random offsets, and so the checks on their size, the same in each run.
  engine::Random::Seed(7);
  auto& o = scene->CreateObject("Shaken");
  o.transform().SetLocalPosition({4, 4, -10});
  auto& s = o.AddComponent<game::CameraShake>();
  Frames(1, 0.1f);
  EXPECT_EQ(s.initialDuration, 1);
  EXPECT_EQ(s.initialPosition, (Vec3{4, 4, -10}));
  EXPECT_EQ(s.cameraTransform.get(), &o);
  Frames(3, 0.1f);
  EXPECT_EQ(o.transform().LocalPosition(), (Vec3{4, 4, -10})) << "idle until shaken";

  s.Shake();
  std::vector<float> steps;
  for (int i = 0; i < 12; ++i) {
    Vec3 before = o.transform().LocalPosition();
    // If this call started the shake anew, it would run beyond the tenth frame and steps[10] would
    // not be 0.
    if (i == 3) s.Shake();  // changes nothing while running
    Frames(1, 0.1f);
    steps.push_back((o.transform().LocalPosition() - before).Length());
  }
  // Ten frames of 0.1 s move it, each by at most 0.5 x the share of the shake left; then it stops.
  for (int i = 0; i < 10; ++i) EXPECT_LE(steps[i], 0.5f * (1 - 0.1f * i) + 1e-5f) << i;
  // The limits above would also hold for an object that stands still; this shows that it moves.
  EXPECT_GT(steps[0] + steps[1] + steps[2], 0.1f);
  EXPECT_LE(steps[9], 0.05f + 1e-5f);
  EXPECT_EQ(steps[10], 0);
  EXPECT_EQ(steps[11], 0);
  EXPECT_FALSE(s.shouldShake);
  // The duration is back at its initial value, without which the next Shake would have no time
  // left to run.
  EXPECT_EQ(s.duration, 1);
  EXPECT_NE(o.transform().LocalPosition(), (Vec3{4, 4, -10})) << "the shake does not put it back";

  s.Shake();
  Vec3 before = o.transform().LocalPosition();
  Frames(1, 0.1f);
  EXPECT_NE(o.transform().LocalPosition(), before) << "ready for the next shake";
}

TEST_F(CameraTest, ShakeOnAFollowingCameraShowsAndIsTakenBackByTheNextStep) {
  engine::Random::Seed(3);
  auto& rb = Body({0, 0}, {5, 0});
  auto& cam = Cam({0, 0, -10});
  auto& f = Follow(cam, rb.gameObject());
  auto& s = cam.gameObject().AddComponent<game::CameraShake>();
  Frames(1);
  s.Shake();
  // The shake starts right after a step, so this 0.01 s is half a step and the follow script does
  // not yet place the camera again.
  E().Frame(0.01f);  // no physics step in this frame: the shake's offset stays in the picture
  Vec3 off = cam.transform().Position() - (rb.transform().Position() + f.offset);
  EXPECT_GT(off.Length(), 0);
  EXPECT_LE(off.Length(), 0.5f + 1e-5f);
  // Were the shake still running, it would move the camera again after the step had placed it, and
  // the exact comparison would fail.
  s.shouldShake = false;
  E().Frame(0.01f);  // one step: placed exactly again
  EXPECT_EQ(cam.transform().Position(), rb.transform().Position() + f.offset);
}

TEST_F(CameraTest, KeepInViewStartsOnItsTargetThenEasesAndZoomsOutWithHeight) {
  auto& target = scene->CreateObject("Target");
  target.transform().SetPosition({10, 1, 0});
  auto& cam = Cam({0, 0, -10}, 5);
  auto& keep = cam.gameObject().AddComponent<game::KeepInView>();
  keep.target = target;
  // A frame of no time leaves nothing to ease by, so the camera can be in place only if it starts
  // on its target.
  Frames(1, 0);
  // Low over the ground: the closest zoom, raised so that `below` of ground shows under its top.
  EXPECT_EQ(cam.OrthographicSize(), 3.5f);
  // The camera stands 2 to the right of the target. At y = 3.5 - 1.2 = 2.3 with a half height of
  // 3.5, the view's lower edge is at -1.2.
  EXPECT_EQ(cam.transform().Position(), (Vec3{12, 3.5f - 1.2f, -10}));

  // High up: the widest zoom, centred on the target; a frame of one lag closes 63 % of the gap.
  target.transform().SetPosition({20, 30, 0});
  Frames(1, 0.1f);
  // k is 0.632, so x goes from 12 to 18.32, y from 2.3 to 19.81 and the size from 3.5 to 5.40.
  const float k = 1 - std::exp(-1.0f);
  EXPECT_NEAR(cam.transform().Position().x, 12 + (22 - 12) * k, 1e-4f);
  EXPECT_NEAR(cam.transform().Position().y, 2.3f + (30 - 2.3f) * k, 1e-4f);
  EXPECT_NEAR(cam.OrthographicSize(), 3.5f + (6.5f - 3.5f) * k, 1e-4f);
  EXPECT_EQ(cam.transform().Position().z, -10);
}

class ParallaxTest : public CameraTest {
 protected:
  // The default width of 2010 pixels at 100 a unit is 20.1 units, slightly more than the 20 by
  // which the layer is expected to wrap.
  game::ParallaxScript& Layer(engine::Camera& cam, Vec3 at, float value, float widthPx = 2010) {
    auto& o = scene->CreateObject("Layer");
    o.transform().SetPosition(at);
    o.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Rect({widthPx, 500}, 100);
    auto& p = o.AddComponent<game::ParallaxScript>();
    p.cam = cam;
    p.parallaxValue = value;
    return p;
  }
};

TEST_F(ParallaxTest, WrapsEveryWidthOfRelativeTravelAndJumpsBackAtOnce) {
  auto& cam = Cam({0, 0, -10});
  auto& layer = Layer(cam, {0, 1, 5}, 0.5f);
  Frames(1);
  EXPECT_NEAR(layer.length, 20, 1e-4f);
  EXPECT_EQ(layer.camStartPos, (Vec3{0, 0, -10}));
  EXPECT_EQ(layer.startPos, (Vec3{0, 1, 5}));

  // The camera runs right 1 unit per step; the layer takes half, so it falls behind 0.5 per step.
  std::vector<int> wrapSteps;
  float lastStart = layer.startPos.x;
  for (int i = 1; i <= 100; ++i) {
    cam.transform().SetPosition({float(i), 2, -10});
    Frames(1);
    if (layer.startPos.x != lastStart) {
      EXPECT_NEAR(layer.startPos.x - lastStart, 20, 1e-4f);
      wrapSteps.push_back(i);
      lastStart = layer.startPos.x;
    }
    Vec3 p = layer.transform().Position();
    // The layer's place is its start plus half the camera's way, so a wrap shows as a change of
    // startPos alone. In height the camera went from 0 to 2, which adds 1.
    EXPECT_NEAR(p.x, i * 0.5f + layer.startPos.x, 1e-4f);
    EXPECT_NEAR(p.y, 1 + 2 * 0.5f, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    // The distance to the camera changes by 0.5 a step, so it may pass either end of 0..20 by that
    // much before a wrap answers it.
    EXPECT_GE(float(i) - p.x, -0.5f);
    EXPECT_LE(float(i) - p.x, 20.5f);
  }
  // Each wrap after 20 units of own travel relative to the camera, i.e. 40 camera steps.
  ASSERT_EQ(wrapSteps.size(), 2u);
  EXPECT_EQ(wrapSteps[1] - wrapSteps[0], 40);

  // The camera left of the layer's position: one jump back of a whole width.
  float x = layer.transform().Position().x;
  // After two wraps the layer is at 0.5 x 100 + 40 = 90, so the camera goes to 89. With the start
  // back at 20, the layer lands at 0.5 x 89 + 20 = 64.5.
  cam.transform().SetPosition({x - 1, 2, -10});
  float start = layer.startPos.x;
  Frames(1);
  EXPECT_NEAR(layer.startPos.x, start - 20, 1e-4f);
  EXPECT_LT(layer.transform().Position().x, x - 1);
}

TEST_F(ParallaxTest, ZeroStaysInTheWorldAndOneStaysOnScreen) {
  auto& cam = Cam({0, 0, -10});
  auto& fixed = Layer(cam, {5, 0, 0}, 0, 4010);
  auto& carried = Layer(cam, {0, 0, 0}, 1);
  Frames(1);
  cam.transform().SetPosition({13, -4, -10});
  Frames(1);
  EXPECT_EQ(fixed.transform().Position(), (Vec3{5, 0, 0}));
  // The layer takes over the camera's way since the start, (13, -4, 0), and not its position, so
  // the camera's z of -10 does not show.
  EXPECT_EQ(carried.transform().Position(), (Vec3{13, -4, 0}));
}

TEST_F(ParallaxTest, ALayerOnAFollowingCameraKeepsToWhereTheCameraEndsEachFrame) {
  // 30 units a second: a layer a step behind would sit 0.6 off.
  auto& rb = Body({0, 0}, {30, 0});
  auto& cam = Cam({0, 0, -10});
  Follow(cam, rb.gameObject());
  auto& carried = Layer(cam, {-3, 1, 0}, 1);
  // At 200 units wide it cannot wrap while the camera travels about 10, so its x stays at half the
  // camera's.
  auto& half = Layer(cam, {0, 0, 0}, 0.5f, 20010);
  for (float dt : {0.02f, 0.05f, 1.0f / 60, 0.02f}) {
    Frames(3, dt);
    const Vec3 c = cam.transform().Position();
    // The layer must be placed after the camera's last move of the frame for its distance of -3 to
    // hold at these frame lengths.
    EXPECT_NEAR(carried.transform().Position().x - c.x, -3, 1e-4f) << dt;
    EXPECT_NEAR(carried.transform().Position().y - c.y, 1, 1e-4f) << dt;
    EXPECT_NEAR(half.transform().Position().x, c.x * 0.5f, 1e-3f) << dt;
  }
}

}  // namespace
