// The control schemes: the hold buttons' ramp, the manager's scheme switching and outputs, the
// invert toggle, the scheme picture and the keyboard's hold on the buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/player/ButtonsAxisDriver.h"
#include "game/player/ButtonsControl.h"
#include "game/player/ControlsManager.h"
#include "game/player/PressableButton.h"
#include "game/player/ShowControlTypeImage.h"
#include "game/player/ToggleInvertAxis.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using ControlType = game::ControlTypeControllerSO::ControlType;

// Feeds the control components by hand, through the buttons' pressed flags, the named input axes
// and the shared settings object, then runs frames and reads ButtonsControl's Vertical or the
// manager's two outputs. The manager shows one of the left stick, the right stick and the button
// pair, as settings.CurrentControlType says. Writing that field directly takes effect here through
// UpdateControlType, or UpdateText for the picture. Tests of the buttons alone switch the manager
// off first, since its default scheme is the left stick and it would hide them.
class ControlsTest : public testsupport::GameTest {
 protected:
  ControlsTest() {
    auto stick = [&](const char* name) {
      GameObject& o = scene.CreateObject(name);
      engine::RectTransform::Require(o);
      auto& j = o.AddComponent<engine::VirtualJoystick>();
      j.deadZone = 0.2f;
      // j refers to the component on the scene's object, not to a local, so its address stays good
      // after the lambda returns.
      return &j;
    };
    left = stick("Left");
    right = stick("Right");
    GameObject& b = scene.CreateObject("Buttons");
    // Both buttons are children of the "Buttons" object, so the whole scheme is shown or hidden by
    // that one object.
    up = &scene.CreateObject("Up", &b).AddComponent<game::PressableButton>();
    down = &scene.CreateObject("Down", &b).AddComponent<game::PressableButton>();
    buttons = &b.AddComponent<game::ButtonsControl>();
    buttons->Button1 = up;
    buttons->Button2 = down;
    manager = &scene.CreateObject("Controls").AddComponent<game::ControlsManager>();
    manager->joystickL = left;
    manager->joystickR = right;
    manager->buttonsControl = buttons;
    manager->InputController = settings;
  }
  /// Which scheme's control is shown: L, R or B for each active one.
  std::string Shown() const {
    // The letters come in a fixed order, so a result of one letter also proves that the other two
    // controls are hidden.
    std::string s;
    if (left->gameObject().ActiveSelf()) s += "L";
    if (right->gameObject().ActiveSelf()) s += "R";
    if (buttons->gameObject().ActiveSelf()) s += "B";
    return s;
  }

  engine::Scene& scene = EmptyScene();
  game::ControlTypeControllerSO settings{"Settings"};
  engine::VirtualJoystick *left = nullptr, *right = nullptr;
  game::PressableButton *up = nullptr, *down = nullptr;
  game::ButtonsControl* buttons = nullptr;
  game::ControlsManager* manager = nullptr;
};

TEST_F(ControlsTest, HoldingAButtonRampsTo0Point9In18FramesAndLettingGoBackTo0In18) {
  manager->SetEnabled(false);  // the buttons alone
  constexpr float DT = 1.0f / 60;
  struct Case {
    bool up, down;
    float target;
  };
  // The target is not exactly 0.9 because eighteen float additions of 0.05 leave a small rounding
  // error. Seventeen frames reach only about 0.85, and the comparisons are exact, so a change in
  // how the steps are summed shows up here.
  for (Case c : {Case{true, false, 0.90000015f}, Case{false, true, -0.90000015f}}) {
    SCOPED_TRACE(c.target);
    up->isPressed = c.up;
    down->isPressed = c.down;
    Frames(17, DT);
    EXPECT_NE(buttons->Vertical, c.target);
    Frames(1, DT);
    EXPECT_EQ(buttons->Vertical, c.target);
    Frames(10, DT);
    EXPECT_EQ(buttons->Vertical, c.target) << "and stays there";
    up->isPressed = down->isPressed = false;
    Frames(17, DT);
    EXPECT_NE(buttons->Vertical, 0);
    Frames(1, DT);
    EXPECT_EQ(buttons->Vertical, 0);
  }
  // Both held is neither held: the value falls back.
  up->isPressed = true;
  // From 0, ten frames bring the value to about 0.5, well away from both ends, so that the next
  // frame can show a full step of 0.05 downwards.
  Frames(10, DT);
  const float held = buttons->Vertical;
  down->isPressed = true;
  Frames(1, DT);
  EXPECT_FLOAT_EQ(buttons->Vertical, held - 0.05f);
}

TEST_F(ControlsTest, TheRampTakesThreeTenthsOfASecondAtAnyFrameRateAndStopsAtItsEnds) {
  manager->SetEnabled(false);
  for (float fps : {24.0f, 30.0f, 50.0f, 90.0f, 144.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    const float dt = 1 / fps;
    // Rounds to the nearest whole frame: 0.15 s at 24 fps is 3.6 frames and becomes 4.
    auto framesFor = [fps](float seconds) { return static_cast<int>(std::lround(seconds * fps)); };
    up->isPressed = true;
    const int half = framesFor(0.15f);
    Frames(half, dt);
    // The rate is 3 a second, that is 0.05 times 60. The expected value uses the rounded frame
    // count: 4 frames at 24 fps give 3 * 4 / 24 = 0.5.
    EXPECT_NEAR(buttons->Vertical, 3 * half * dt, 1e-4f) << "0.05 per sixtieth of a second";
    Frames(framesFor(0.15f) + 1, dt);
    EXPECT_GE(buttons->Vertical, 0.9f);
    // At 24 fps a full step is 0.125: seven give 0.875 and an eighth would give 1.0. The limit
    // therefore holds only if the step that crosses 0.9 is cut short.
    EXPECT_LE(buttons->Vertical, 0.95f) << "never farther past 0.9 than a 60 fps step";
    up->isPressed = false;
    Frames(framesFor(0.3f) + 2, dt);
    // The next frame rate starts from this value, so it has to be exactly 0 for the half-way check
    // to hold there.
    EXPECT_EQ(buttons->Vertical, 0) << "back at rest, and not past it";
  }
}

TEST_F(ControlsTest, TheManagerShowsOneSchemeAndThreeChangesComeBack) {
  Frames(1);
  EXPECT_EQ(Shown(), "L");
  // The third change has to wrap round to the left stick and not go on to Max, which is no scheme.
  const char* expected[] = {"R", "B", "L"};
  for (const char* shown : expected) {
    manager->ChangeControlType();
    EXPECT_EQ(Shown(), shown);
  }
  EXPECT_EQ(settings.CurrentControlType, ControlType::JoystickLeft);
}

TEST_F(ControlsTest, TheOutputsComeFromTheChosenSchemeAndInvertNegatesVertical) {
  struct Case {
    ControlType scheme;
    bool invert;
    float h, v;
  };
  // 0.6 and 0.8 make a vector of length 1 (0.36 + 0.64), so a stick that limits its length to 1
  // passes them on unchanged. In the Buttons rows h and v are not compared; the sign of the ramp
  // is checked instead.
  const Case cases[] = {{ControlType::JoystickLeft, false, 0.6f, 0.8f},
                        {ControlType::JoystickRight, false, 0.6f, 0.8f},
                        {ControlType::JoystickRight, true, 0.6f, -0.8f},
                        {ControlType::Buttons, false, 0, 0},
                        {ControlType::Buttons, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.scheme) << (c.invert ? " inverted" : ""));
    settings.CurrentControlType = c.scheme;
    settings.invertVertical = c.invert;
    manager->UpdateControlType();
    // Clears what an earlier row may have left in the ramp, so that the sign seen below comes from
    // this row's press.
    buttons->Vertical = 0;
    up->isPressed = true;  // the buttons read up; walking is impossible with them
    engine::Input::SetAxis("Horizontal", 0.6f);
    engine::Input::SetAxis("Vertical", 0.8f);
    Frames(1);
    Frames(1);  // the stick follows the axes in its own frame hook; the manager may read first
    if (c.scheme == ControlType::Buttons) {
      EXPECT_EQ(manager->Horizontal, 0);
      // How far the ramp has come when the manager reads it depends on the order of updates, so
      // only a value other than 0 and its sign are checked.
      EXPECT_EQ(std::abs(manager->Vertical) > 0, true) << "the up button's ramp";
      EXPECT_EQ(manager->Vertical > 0, !c.invert);
    } else {
      EXPECT_FLOAT_EQ(manager->Horizontal, c.h);
      EXPECT_FLOAT_EQ(manager->Vertical, c.v);
    }
  }
  // A stick held inside its dead zone gives exactly 0 on both axes.
  settings.CurrentControlType = ControlType::JoystickLeft;
  settings.invertVertical = false;
  manager->UpdateControlType();
  // Below the fixture's dead zone of 0.2 both for each axis alone (0.1) and as a length (about
  // 0.14).
  engine::Input::SetAxis("Horizontal", 0.1f);
  engine::Input::SetAxis("Vertical", 0.1f);
  Frames(2);
  EXPECT_EQ(manager->Horizontal, 0);
  EXPECT_EQ(manager->Vertical, 0);
}

TEST_F(ControlsTest, TheInvertToggleShowsTheStoredFlagOnStart) {
  settings.invertVertical = true;
  GameObject& o = scene.CreateObject("Invert");
  auto& toggle = o.AddComponent<engine::Toggle>();
  int changes = 0;
  // Counts "on" as 1 and "off" as 100, so a total of 1 means a single "on" event: a repeat would
  // give 2, an extra "off" 101.
  toggle.onValueChanged.Wire([&](bool on) { changes += on ? 1 : 100; });
  o.AddComponent<game::ToggleInvertAxis>().controlTypeController = settings;
  Frames(1);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(changes, 1) << "setting it fires the toggle's own change event";
}

TEST_F(ControlsTest, ThePictureFollowsTheScheme) {
  GameObject& o = scene.CreateObject("Picture");
  auto& image = o.AddComponent<engine::Image>();
  auto& show = o.AddComponent<game::ShowControlTypeImage>();
  show.InputController = settings;
  // Three different sizes keep the sprites apart in the comparisons below.
  show.spriteJoystickL = engine::Sprite::Rect({10, 10});
  show.spriteJoystickR = engine::Sprite::Rect({20, 10});
  show.spriteButtons = engine::Sprite::Rect({30, 10});
  settings.CurrentControlType = ControlType::JoystickRight;
  Frames(1);
  EXPECT_EQ(image.sprite, show.spriteJoystickR);
  settings.CurrentControlType = ControlType::Buttons;
  // The first frame set the picture from the settings; from here on the test asks for each refresh
  // itself.
  show.UpdateText();
  EXPECT_EQ(image.sprite, show.spriteButtons);
  settings.CurrentControlType = ControlType::Max;  // not a scheme: the picture stays
  show.UpdateText();
  EXPECT_EQ(image.sprite, show.spriteButtons);
  settings.CurrentControlType = ControlType::JoystickLeft;
  show.UpdateText();
  EXPECT_EQ(image.sprite, show.spriteJoystickL);
}

TEST_F(ControlsTest, TheVerticalAxisHoldsTheButtonsAndLeavesAFingersPressAlone) {
  manager->SetEnabled(false);
  auto& keys = buttons->gameObject().AddComponent<game::ButtonsAxisDriver>();
  keys.up = up;
  keys.down = down;
  engine::Input::SetAxis("Vertical", 1);
  Frames(1);
  EXPECT_TRUE(up->isPressed);
  EXPECT_FALSE(down->isPressed);
  // The axis swings straight from 1 to -1 with no rest between. "Up" has to be released in the
  // frame that presses "down", because ButtonsControl treats both held as neither.
  engine::Input::SetAxis("Vertical", -1);
  Frames(1);
  EXPECT_FALSE(up->isPressed);
  EXPECT_TRUE(down->isPressed);
  engine::Input::SetAxis("Vertical", 0);
  Frames(1);
  EXPECT_FALSE(down->isPressed);
  // A finger on "up" while the axis rests: the axis does not let go of what it did not press.
  up->OnPointerDown({});
  // The axis stays at 0 for these frames. A driver that copied the axis into isPressed each frame
  // would clear the finger's press, so it may release only a press of its own.
  Frames(3);
  EXPECT_TRUE(up->isPressed);
  up->OnPointerUp({});
  EXPECT_FALSE(up->isPressed);
}

}  // namespace
