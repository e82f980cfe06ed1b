// Camera conversions between world, screen and viewport, at several sizes and screen aspects.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;

// Checks that one orthographic camera converts points consistently between world, screen pixels
// and viewport fractions. Fixed points pin down the absolute mapping, then a parameterised suite
// sends points out and back under various screen shapes, sizes and one rotation. The last test
// covers which camera counts as the main one as objects are switched off. Screen size is static
// state shared by all tests, so those that depend on it set it before converting, and the
// fixture's destructor puts it back.
class CameraTest : public testsupport::EngineTest {
 protected:
  engine::Camera& MakeCamera(Vec3 position, float size, float rotation = 0) {
    auto& o = EmptyScene().CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    auto& cam = o.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(size);
    return cam;
  }
  ~CameraTest() override { engine::Screen::SetSize(1280, 720); }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, KnownPointsLandWhereExpected) {
  engine::Screen::SetSize(1920, 1080);
  auto& cam = MakeCamera({10, 5, -10}, 5);
  EXPECT_EQ(engine::Camera::Main(), &cam);
  // The camera's position is the screen centre; half the height is the orthographic size.
  ExpectNear(cam.WorldToScreenPoint({10, 5, 0}), {960, 540, 10});
  ExpectNear(cam.WorldToScreenPoint({10, 10, 0}), {960, 1080, 10});
  // Half the view's width is size times aspect, 5 * 16/9 = 8.89 units, so this is the bottom-left
  // corner and lands on pixel (0, 0): screen y grows upwards.
  ExpectNear(cam.WorldToScreenPoint({10 - 5 * 16.0f / 9.0f, 0, 0}), {0, 0, 10});
  // The third component is depth from the camera, not world z: 2 - (-10) = 12.
  ExpectNear(cam.WorldToViewportPoint({10, 5, 2}), {0.5f, 0.5f, 12});
  ExpectNear(cam.ViewportToWorldPoint({1, 1, 10}), {10 + 5 * 16.0f / 9.0f, 10, 0});
}

struct Case {
  int w, h;
  float size;
  float rotation;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CameraRoundTrip, ConversionsInvertEachOther) {
  Case c = GetParam();
  engine::Screen::SetSize(c.w, c.h);
  auto& cam = MakeCamera({-3.5f, 2.25f, -10}, c.size, c.rotation);
  EXPECT_NEAR(engine::Camera::Aspect(), float(c.w) / c.h, 1e-6f);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{12.5f, -7, 3}, Vec3{-100, 40, -2}, Vec3{-3.5f, 2.25f, 0}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    // The tolerance grows with the coordinates because float rounding does: about 0.014 for (-100,
    // 40), but 0.0001 at the origin.
    float eps = 1e-4f * (1 + std::abs(p.x) + std::abs(p.y));
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, eps);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, eps);
    Vec3 s = cam.WorldToScreenPoint(p);
    Vec3 v = cam.WorldToViewportPoint(p);
    EXPECT_NEAR(v.x * c.w, s.x, 1e-2f);
    EXPECT_NEAR(v.y * c.h, s.y, 1e-2f);
  }
  // Screen corners map onto the view's corners (unrotated cameras only).
  if (c.rotation == 0) {
    Vec3 topRight = cam.ScreenToWorldPoint({float(c.w), float(c.h), 10});
    EXPECT_NEAR(topRight.y, 2.25f + c.size, 1e-3f);
    // The float size is multiplied first, which keeps w / h from being an integer division: for
    // 720 x 1280 and size 3, x is -3.5 + 1.6875 = -1.8125.
    EXPECT_NEAR(topRight.x, -3.5f + c.size * c.w / c.h, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndAspects, CameraRoundTrip,
                         ::testing::Values(Case{1280, 720, 5, 0}, Case{1920, 1080, 12.5f, 0}, Case{720, 1280, 3, 0},
                                           Case{1000, 1000, 0.5f, 0}, Case{2400, 1080, 40, 0}, Case{1280, 720, 6, 30}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           // Test names must be unique within the suite, and 1280 x 720 occurs
                           // twice, so size and rotation are part of the name.
                           return std::to_string(c.w) + "x" + std::to_string(c.h) + "Size" +
                                  testsupport::NamePart(c.size) + "Turn" + testsupport::NamePart(c.rotation);
                         });

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  auto& s = EmptyScene();
  auto& other = s.CreateObject("Other").AddComponent<engine::Camera>();
  // With no tagged camera about, an untagged one serves as main.
  EXPECT_EQ(engine::Camera::Main(), &other);
  auto& tagged = s.CreateObject("Main");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), &main);
  tagged.SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), &other);
  // Disabling the component is enough to rule a camera out, just as deactivating its object was
  // above; with neither left, Main() returns null.
  other.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
