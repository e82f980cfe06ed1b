// Menu screens by keys, stick and script: the screen in front goes back once a frame, a stick push
// moves the selection one step, the "Jump" axis confirms, and a pointer press ends steering by keys.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuNavigation.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;

class MenuNavigationTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  engine::GameObject* canvas = nullptr;

  MenuNavigationTest() {
    Input::Reset();
    engine::EventSystem::Reset();
    game::MenuNavigation::Reset();
    engine::Screen::SetSize(1920, 1080);
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  ~MenuNavigationTest() override {
    Input::Reset();
    engine::Screen::SetSize(1280, 720);
  }

  game::MenuNavigation& Screen(const char* name, bool shown) {
    auto& o = scene->CreateObject(name, canvas);
    engine::RectTransform::Require(o).Stretch();
    auto& nav = o.AddComponent<game::MenuNavigation>();
    if (!shown) o.SetActive(false);
    return nav;
  }
  engine::Button& ButtonOn(game::MenuNavigation& screen, float y, int& clicks) {
    auto& o = scene->CreateObject("Button", &screen.gameObject());
    engine::RectTransform::Require(o).Place({0.5f, 0.5f}, {300, 100}, {0, y});
    o.AddComponent<engine::Image>();
    auto& b = o.AddComponent<engine::Button>();
    b.onClick.Wire([&clicks] { ++clicks; });
    return b;
  }
  // `button` on `from` shows `to` in its place; going back from `to` shows `from` again.
  static void Opens(engine::Button& button, game::MenuNavigation& from, game::MenuNavigation& to) {
    auto swap = [](game::MenuNavigation& hide, game::MenuNavigation& show) {
      return [&hide, &show] {
        hide.gameObject().SetActive(false);
        show.gameObject().SetActive(true);
      };
    };
    button.onClick.Wire(swap(from, to));
    to.onBack.Wire(swap(to, from));
  }
  // One frame with what the caller set up, then this frame's presses are gone.
  void Step() {
    Frames(1, 1.0f / 60);
    Input::NewFrame();
  }
  void Press(const char* button) {
    Input::PressButton(button);
    Step();
  }
  void Axis(const char* axis, float value) {
    Input::SetAxis(axis, value);
    Step();
  }
};

TEST_F(MenuNavigationTest, TheScreenInFrontGoesBackOnceAFrame) {
  int home = 0, unused = 0;
  game::MenuNavigation& main = Screen("Main", true);
  game::MenuNavigation& sub = Screen("Sub", false);
  engine::Button& open = ButtonOn(main, 0, unused);
  main.onBack.Wire([&] { ++home; });
  Opens(open, main, sub);
  Step();
  open.onClick.Invoke();
  EXPECT_EQ(game::MenuNavigation::Frontmost(), &sub);

  Press("Cancel");  // back to the main screen, which sees the same press and must not act on it
  EXPECT_EQ(game::MenuNavigation::Frontmost(), &main);
  EXPECT_EQ(home, 0);
  Press("Cancel");
  EXPECT_EQ(home, 1);
}

TEST_F(MenuNavigationTest, AStickPushStepsOnceTheJumpAxisConfirmsAndAPointerPressEndsIt) {
  int top = 0, bottom = 0;
  game::MenuNavigation& screen = Screen("Main", true);
  engine::Button& a = ButtonOn(screen, 150, top);
  engine::Button& b = ButtonOn(screen, -150, bottom);
  screen.firstSelected = a;
  Step();
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr) << "nothing chosen before the player steers";

  Axis("Vertical", -1);  // the first push only shows where the player is
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  Step();  // held: no repeat
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  Axis("Vertical", -0.4f);  // not yet let go (below half, above the release point)
  Axis("Vertical", -1);
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  Axis("Vertical", 0);
  Axis("Vertical", -1);
  EXPECT_EQ(engine::EventSystem::Selected(), &b);
  Axis("Vertical", 0);

  Axis("Jump", 1);
  EXPECT_EQ(bottom, 1);
  Step();
  EXPECT_EQ(bottom, 1) << "held, not pressed again";
  Axis("Jump", 0);
  // The south button sets "Jump" and "Submit" together: one click, the event system's.
  Input::SetAxis("Jump", 1);
  Press("Submit");
  EXPECT_EQ(bottom, 2);
  Axis("Jump", 0);
  EXPECT_TRUE(game::MenuNavigation::SteeringByKeys());

  // A pointer press clears the selection and the mode: nothing is chosen again unasked.
  Input::PushPointer({engine::PointerPhase::Down, 0, {10, 10}});
  Input::PushPointer({engine::PointerPhase::Up, 0, {10, 10}});
  Step();
  Step();
  EXPECT_FALSE(game::MenuNavigation::SteeringByKeys());
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr);
  EXPECT_EQ(top, 0);
}

TEST_F(MenuNavigationTest, AScreenOpenedByKeysStartsAtItsFirstControlAndOnReturnWhereThePlayerLeftIt) {
  int unused = 0;
  game::MenuNavigation& main = Screen("Main", true);
  game::MenuNavigation& sub = Screen("Sub", false);
  engine::Button& first = ButtonOn(main, 150, unused);
  engine::Button& open = ButtonOn(main, -150, unused);
  engine::Button& inner = ButtonOn(sub, -300, unused);
  ButtonOn(sub, 300, unused);  // first in reading order, but not the screen's first choice
  sub.firstSelected = inner;
  Opens(open, main, sub);
  Step();
  Axis("Vertical", -1);
  EXPECT_EQ(engine::EventSystem::Selected(), &first);
  Axis("Vertical", 0);
  Axis("Vertical", -1);
  ASSERT_EQ(engine::EventSystem::Selected(), &open);
  Axis("Vertical", 0);
  Press("Submit");
  Step();
  EXPECT_EQ(engine::EventSystem::Selected(), &inner);
  Press("Cancel");
  Step();
  EXPECT_EQ(engine::EventSystem::Selected(), &open) << "back where the player left the screen";
}

TEST_F(MenuNavigationTest, APlayScreenLeavesStickAndJumpToTheCharacterButStillGoesBack) {
  int clicks = 0, back = 0;
  game::MenuNavigation& screen = Screen("Play", true);
  screen.navigate = false;
  screen.firstSelected = ButtonOn(screen, 0, clicks);
  screen.onBack.Wire([&] { ++back; });
  Axis("Vertical", -1);
  Axis("Jump", 1);
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr);
  EXPECT_EQ(clicks, 0);
  Press("Cancel");
  EXPECT_EQ(back, 1);
}

}  // namespace
