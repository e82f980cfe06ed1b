// Pointers on the user interface: hit testing through canvas groups, buttons, toggles, pointer
// handlers, and keyboard/controller navigation.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::PointerPhase;
using engine::Vec2;

class InteractionTest : public uitest::UiTest {
 protected:
  engine::Button& MakeButton(const char* name, Vec2 pos, int& clicks, engine::GameObject* parent = nullptr) {
    auto& img = Panel(name, pos, {200, 80}, parent);
    auto& b = img.gameObject().AddComponent<engine::Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(InteractionTest, HitTestingThroughNestedCanvasGroups) {
  int behind = 0, front = 0;
  MakeButton("Behind", {0, 0}, behind);
  // A panel over the button, in a group inside another group.
  auto& outer = Element("Outer", {}, {1920, 1080});
  auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
  auto& inner = Panel("Inner", {}, {600, 400}, &outer);
  auto& innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
  MakeButton("Front", {0, 100}, front, &inner.gameObject());
  Frames(1);

  // The panel catches the tap: the button behind it hears nothing.
  EXPECT_EQ(engine::EventSystem::Raycast(At({0, 0})), &inner.gameObject());
  Tap({0, 0});
  EXPECT_EQ(behind, 0);
  Tap({0, 100});
  EXPECT_EQ(front, 1);

  struct Case {
    bool outerBlocks, innerBlocks, outerInteractable, innerInteractable, ignoreParents;
    int behindClicks, frontClicks;
  } cases[] = {
      {true, true, true, true, false, 0, 1},
      {true, false, true, true, false, 1, 0},   // the inner branch lets pointers through, its button too
      {false, true, true, true, false, 1, 0},   // a parent that does not block makes the child not block
      {false, true, true, true, true, 0, 1},    // unless the child ignores its parents
      {true, true, false, true, false, 0, 0},   // not interactable above: still caught, nothing reacts
      {true, true, true, false, false, 0, 0},
      {true, true, false, true, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outerBlocks << c.innerBlocks << c.outerInteractable << c.innerInteractable
                                    << c.ignoreParents);
    outerGroup.blocksRaycasts = c.outerBlocks;
    innerGroup.blocksRaycasts = c.innerBlocks;
    outerGroup.interactable = c.outerInteractable;
    innerGroup.interactable = c.innerInteractable;
    innerGroup.ignoreParentGroups = c.ignoreParents;
    behind = front = 0;
    Tap({0, 0});
    Tap({0, 100});
    EXPECT_EQ(behind, c.behindClicks);
    EXPECT_EQ(front, c.frontClicks);
  }

  // Alphas multiply down the branch.
  outerGroup.alpha = 0.5f;
  innerGroup.alpha = 0.4f;
  innerGroup.ignoreParentGroups = false;
  EXPECT_NEAR(engine::CanvasGroup::ContextOf(inner.gameObject()).alpha, 0.2f, 1e-6f);
  innerGroup.alpha = 3;  // read clamped
  EXPECT_NEAR(engine::CanvasGroup::ContextOf(inner.gameObject()).alpha, 0.5f, 1e-6f);
}

TEST_F(InteractionTest, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
  int clicks = 0;
  auto& b = MakeButton("Play", {0, 0}, clicks);
  Frames(1);
  Tap({50, 0});
  EXPECT_EQ(clicks, 1);
  // Down on it, up elsewhere: no click.
  Pointer(PointerPhase::Down, {0, 0});
  Step();
  EXPECT_TRUE(b.IsPressed());
  Pointer(PointerPhase::Move, {500, 0});
  Pointer(PointerPhase::Up, {500, 0});
  Step();
  EXPECT_FALSE(b.IsPressed());
  EXPECT_EQ(clicks, 1);
  // Down elsewhere, up on it: no click either.
  Pointer(PointerPhase::Down, {500, 0});
  Pointer(PointerPhase::Up, {0, 0});
  Step();
  EXPECT_EQ(clicks, 1);
  // Not interactable: no click, and the disabled tint shows.
  b.interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b.targetGraphic->tint, b.colors.disabled);
  b.interactable = true;
  // The mouse over it shows the hover tint; a touch that lifts leaves no hover behind.
  Pointer(PointerPhase::Move, {0, 0});
  Step();
  EXPECT_TRUE(b.IsHovered());
  EXPECT_EQ(b.targetGraphic->tint, b.colors.highlighted);
  Tap({0, 0}, 1);
  EXPECT_EQ(clicks, 2);
  // A replaced click event does what the new one does.
  int other = 0;
  engine::WiredEvent<> replacement;
  replacement.AddListener([&] { ++other; });
  b.onClick = replacement;
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 1);
}

TEST_F(InteractionTest, ToggleRaisesItsEventOnlyOnAChange) {
  auto& img = Panel("Invert", {0, 0}, {80, 80});
  auto& t = img.gameObject().AddComponent<engine::Toggle>();
  auto& check = Panel("Check", {}, {60, 60}, &img.gameObject());
  check.raycastTarget = false;
  t.graphic = &check;
  std::vector<bool> changes;
  t.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Frames(1);
  EXPECT_FALSE(check.Enabled());
  t.SetIsOn(false);  // no change
  t.SetIsOn(true);
  t.SetIsOn(true);  // no change
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_TRUE(check.Enabled());
  t.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.Enabled());
  Tap({0, 0});
  Tap({0, 0});
  EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
  t.interactable = false;
  Tap({0, 0});
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InteractionTest, PointerDownAndUpGoToTheElementPressedEvenWhenReleasedOutside) {
  auto& img = Panel("Up", {-300, 0}, {200, 200});
  auto& trigger = img.gameObject().AddComponent<engine::PointerEventTrigger>();
  std::vector<std::string> seen;
  trigger.onPointerDown.AddListener([&](const engine::PointerEventData& e) { seen.push_back("down " + std::to_string(e.pointerId)); });
  trigger.onPointerUp.AddListener([&](const engine::PointerEventData& e) { seen.push_back("up " + std::to_string(e.pointerId)); });
  Frames(1);
  Pointer(PointerPhase::Down, {-300, 0}, 2);
  Pointer(PointerPhase::Down, {300, 0}, 3);  // another finger elsewhere
  Step();
  Pointer(PointerPhase::Move, {500, 300}, 2);
  Pointer(PointerPhase::Up, {500, 300}, 2);
  Pointer(PointerPhase::Up, {300, 0}, 3);
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 2", "up 2"}));
  // Destroyed between down and up: the up is simply dropped.
  Pointer(PointerPhase::Down, {-300, 0});
  Step();
  engine::Destroy(img.gameObject());
  Step();
  Pointer(PointerPhase::Up, {-300, 0});
  Step();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(InteractionTest, KeyboardAndControllerNavigateAndSubmit) {
  int top = 0, middle = 0, bottom = 0;
  auto& a = MakeButton("Top", {0, 200}, top);
  auto& b = MakeButton("Middle", {0, 0}, middle);
  auto& c = MakeButton("Bottom", {0, -200}, bottom);
  Frames(1);
  // Arrows do nothing until something is selected (they steer the game).
  Key(engine::Key::Down);
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr);
  Key(engine::Key::Tab);
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  EXPECT_EQ(a.targetGraphic->tint, a.colors.selected);
  Key(engine::Key::Down);
  EXPECT_EQ(engine::EventSystem::Selected(), &b);
  engine::Input::PressButton("NavigateDown");  // the d-pad
  Step();
  EXPECT_EQ(engine::EventSystem::Selected(), &c);
  Key(engine::Key::Down);  // nothing further down
  EXPECT_EQ(engine::EventSystem::Selected(), &c);
  Key(engine::Key::Enter);
  EXPECT_EQ(bottom, 1);
  engine::Input::PressButton("Submit");  // the south button
  Step();
  EXPECT_EQ(bottom, 2);
  // Tab wraps; a disabled control is skipped.
  b.interactable = false;
  Key(engine::Key::Tab);
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  Key(engine::Key::Tab);
  EXPECT_EQ(engine::EventSystem::Selected(), &c);
  // A pointer press ends keyboard selection.
  Tap({700, 0});
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr);
  EXPECT_EQ(top + middle, 0);
  // Navigation from elsewhere (a stick): the first move selects the first control, then it steps.
  b.interactable = true;
  engine::EventSystem::MoveSelection({0, -1});
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  engine::EventSystem::MoveSelection({0, -1});
  EXPECT_EQ(engine::EventSystem::Selected(), &b);
}

TEST_F(InteractionTest, NavigationStaysInItsScopeAndHoldsStillWhileTheInputIsBlocked) {
  int beneath = 0, yes = 0, no = 0;
  MakeButton("Beneath", {0, 300}, beneath);
  auto& popup = Element("Popup", {0, 0}, {600, 600});
  auto& a = MakeButton("Yes", {0, 100}, yes, &popup);
  auto& b = MakeButton("No", {0, -100}, no, &popup);
  engine::EventSystem::SetNavigationScope(&popup);
  Frames(1);
  Key(engine::Key::Tab);
  EXPECT_EQ(engine::EventSystem::Selected(), &a) << "the first control of the popup, not the one above it";
  Key(engine::Key::Up);
  EXPECT_EQ(engine::EventSystem::Selected(), &a);
  Key(engine::Key::Down);
  EXPECT_EQ(engine::EventSystem::Selected(), &b);
  {
    engine::EventSystem::InputBlock block;
    EXPECT_TRUE(engine::EventSystem::InputBlocked());
    Key(engine::Key::Up);
    Key(engine::Key::Tab);
    EXPECT_EQ(engine::EventSystem::Selected(), &b);
    Key(engine::Key::Enter);
    EXPECT_EQ(no, 1) << "what is selected can still be submitted";
  }
  EXPECT_FALSE(engine::EventSystem::InputBlocked());
  engine::EventSystem::SetNavigationScope(nullptr);
  Key(engine::Key::Up);
  Key(engine::Key::Up);
  EXPECT_EQ(engine::EventSystem::Selected()->gameObject().Name(), "Beneath");
  EXPECT_EQ(beneath + yes, 0);
}

TEST_F(InteractionTest, KeysGoToAFocusedFieldForTheWholeFrameEvenWhenEscapeEndsTheTyping) {
  auto& field = Panel("Field", {0, 0}, {400, 80}).gameObject().AddComponent<engine::InputField>();
  Frames(1);
  EXPECT_FALSE(engine::EventSystem::KeysWentToField());
  field.ActivateInputField();
  Step();
  EXPECT_TRUE(engine::EventSystem::KeysWentToField());
  Key(engine::Key::Escape);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_TRUE(engine::EventSystem::KeysWentToField()) << "this frame's Escape was the field's";
  Step();
  EXPECT_FALSE(engine::EventSystem::KeysWentToField());
}

TEST_F(InteractionTest, ImageFillAmountIsClamped) {
  auto& img = Panel("Bar", {}, {100, 20});
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {NAN, 0}}) {
    img.SetFillAmount(in);
    EXPECT_EQ(img.FillAmount(), out) << in;
  }
}

}  // namespace
