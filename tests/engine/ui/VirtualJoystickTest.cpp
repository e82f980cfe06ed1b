// The on-screen joystick: dead zone, snapping, axis restriction, the unit circle, pointers and axes.
#include <gtest/gtest.h>

#include "engine/ui/VirtualJoystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::AxisOptions;
using engine::PointerPhase;
using engine::Vec2;

class VirtualJoystickTest : public uitest::UiTest {
 protected:
  VirtualJoystickTest() {
    auto& bg = Panel("Joystick", {-600, -200}, {300, 300});  // radius 150
    stick = &bg.gameObject().AddComponent<engine::VirtualJoystick>();
    auto& handle = Panel("Handle", {}, {100, 100}, &bg.gameObject());
    stick->handle = engine::RectTransform::Of(handle.gameObject());
    Frames(1);
  }
  engine::VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, ProcessesRawInputByItsSettings) {
  struct Case {
    Vec2 raw;
    float deadZone;
    AxisOptions axes;
    bool snap;
    Vec2 expected;
  } cases[] = {
      {{0.05f, 0.05f}, 0.1f, AxisOptions::Both, false, {0, 0}},           // inside the dead zone
      {{0.09f, 0.0f}, 0.1f, AxisOptions::Both, true, {0, 0}},             // snapping keeps the dead zone
      {{0.3f, 0.4f}, 0.1f, AxisOptions::Both, false, {0.3f, 0.4f}},       // within the circle: as is
      {{3.0f, 4.0f}, 0.0f, AxisOptions::Both, false, {0.6f, 0.8f}},       // beyond: onto the unit circle
      {{-2.0f, 0.0f}, 0.0f, AxisOptions::Both, false, {-1, 0}},
      {{0.3f, 0.9f}, 0.0f, AxisOptions::Horizontal, false, {0.3f, 0}},    // the other axis is dropped
      {{0.3f, 0.9f}, 0.0f, AxisOptions::Vertical, false, {0, 0.9f}},
      {{0.05f, 0.9f}, 0.1f, AxisOptions::Horizontal, false, {0, 0}},      // dead zone after the restriction
      {{0.5f, 0.45f}, 0.0f, AxisOptions::Both, true, {1, 1}},             // 48° from up: a diagonal
      {{0.1f, 0.6f}, 0.0f, AxisOptions::Both, true, {0, 1}},              // 9.5° from up: straight up
      {{0.6f, -0.1f}, 0.0f, AxisOptions::Both, true, {1, 0}},             // 99.5°: straight right
      {{-0.3f, -0.6f}, 0.0f, AxisOptions::Both, true, {-1, -1}},          // 153°: still a diagonal
      {{0.2f, 0.0f}, 0.0f, AxisOptions::Horizontal, true, {1, 0}},        // one axis: the sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raw.x << "," << c.raw.y << " dz " << c.deadZone << " axes "
                                    << int(c.axes) << " snap " << c.snap);
    stick->deadZone = c.deadZone;
    stick->axisOptions = c.axes;
    stick->snapX = stick->snapY = c.snap;
    stick->SetRawInput(c.raw);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f);
    EXPECT_LE(stick->Direction().Length(), 1.0f + 1e-6f);
  }
}

TEST_F(VirtualJoystickTest, PointerDragMovesTheHandleAndReleaseCentresIt) {
  Vec2 centre{-600, -200};
  Pointer(PointerPhase::Down, centre + Vec2{75, 0});
  Step();
  EXPECT_TRUE(stick->Held());
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  Pointer(PointerPhase::Move, centre + Vec2{0, 600});  // far above: limited to the circle
  Step();
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-4f);
  EXPECT_EQ(stick->handle->AnchoredPosition(), (Vec2{0, 150}));
  stick->handleRange = 0.5f;
  Pointer(PointerPhase::Move, centre + Vec2{-300, 0});
  Step();
  EXPECT_EQ(stick->handle->AnchoredPosition(), (Vec2{-75, 0}));
  // Axes do not fight a finger on the stick.
  engine::Input::SetAxis("Horizontal", 1);
  Step();
  EXPECT_NEAR(stick->Horizontal(), -1, 1e-4f);
  Pointer(PointerPhase::Up, centre + Vec2{-300, 0});
  Step();
  EXPECT_FALSE(stick->Held());
  // Released, the keyboard axis drives it while it is the active control.
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);
  engine::Input::SetAxis("Horizontal", 0);
  engine::Input::SetAxis("Vertical", -0.05f);
  stick->deadZone = 0.1f;
  Step();
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);
  EXPECT_EQ(stick->handle->AnchoredPosition(), (Vec2{0, 0}));
  // Switched off, it reads 0 whatever the axes say.
  engine::Input::SetAxis("Vertical", 1);
  Step();
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  stick->gameObject().SetActive(false);
  EXPECT_EQ(stick->Vertical(), 0);
}

TEST_F(VirtualJoystickTest, ScreenScaleDoesNotChangeTheValues) {
  engine::Screen::SetSize(960, 540);  // canvas scale 0.5: the stick is 150 px across on screen
  Frames(1);
  Vec2 centre{480 - 300, 270 - 100};
  engine::Input::PushPointer({PointerPhase::Down, 0, centre + Vec2{0, 37.5f}});
  Step();
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
}

}  // namespace
