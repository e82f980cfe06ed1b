// The widget prefabs: a vertical stack places its widgets from the top down, a filling place covers
// its parent, a menu button and a toggle speak the current language, and the scene fader covers a
// new scene and uncovers it without ever keeping a press from what is under it.
#include <gtest/gtest.h>

#include <tuple>

#include "content/Catalogue.h"
#include "content/ui/Fader.h"
#include "content/ui/Widgets.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/localisation/LocalisationSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using content::widgets::MakeButton;
using content::widgets::MakeCanvas;
using content::widgets::MakePanel;
using content::widgets::MakeVerticalStack;

class WidgetsTest : public testsupport::EngineTest {
 protected:
  WidgetsTest() { engine::Screen::SetSize(1920, 1080); }  // canvas units are pixels
  ~WidgetsTest() override { engine::Screen::SetSize(1280, 720); }
  // Screen rectangle of an object: bottom left and top right corners.
  static std::pair<engine::Vec2, engine::Vec2> Corners(engine::GameObject& o) {
    engine::Vec2 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    return {c[0], c[2]};
  }
};

TEST_F(WidgetsTest, AStackPlacesItsWidgetsTopDownAsWideAsItselfAndAFillCoversTheParent) {
  engine::Scene& scene = EmptyScene();
  engine::Canvas& canvas = MakeCanvas(scene, {.name = "Menu"});
  auto stack = MakeVerticalStack(
      canvas.gameObject(),
      {.name = "Column", .place = {.anchor = {0.5f, 0.5f}, .size = {400, 600}, .position = {100, 0}}, .spacing = 20});
  engine::GameObject* items[3];
  for (int i = 0; i < 3; ++i)
    items[i] = &MakeButton(stack.Object(), {.name = "Item", .caption = "Go", .place = stack.Next(i == 1 ? 150 : 100)})
                    .gameObject();
  engine::Image& cover = MakePanel(stack.Object(), {.name = "Cover", .place = {.fill = true}});
  E().Frame(0.02f);

  const auto [columnMin, columnMax] = Corners(stack.Object());
  EXPECT_NEAR(columnMin.x, 960 + 100 - 200, 1e-3f);
  float top = columnMax.y;
  const float heights[] = {100, 150, 100};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto [min, max] = Corners(*items[i]);
    EXPECT_NEAR(max.y, top, 1e-3f);
    EXPECT_NEAR(max.y - min.y, heights[i], 1e-3f);
    EXPECT_NEAR(min.x, columnMin.x, 1e-3f);
    EXPECT_NEAR(max.x, columnMax.x, 1e-3f);
    top = min.y - 20;
  }
  const auto [coverMin, coverMax] = Corners(cover.gameObject());
  EXPECT_EQ(coverMin, columnMin);
  EXPECT_EQ(coverMax, columnMax);
}

TEST_F(WidgetsTest, MenuButtonsAndTogglesShowTheTextOfTheirKeyInTheCurrentLanguage) {
  using Language = game::LocalisationSystem::Language;
  const Language before = game::LocalisationSystem::language;
  for (auto [language, play, music] :
       {std::tuple{Language::English, "Play", "Music"}, std::tuple{Language::Spanish, "Jugar", "Música"}}) {
    game::LocalisationSystem::language = language;
    engine::Scene& scene = LoadScene(language == Language::English ? "English" : "Spanish", nullptr);
    engine::Canvas& canvas = MakeCanvas(scene, {.name = "Menu"});
    engine::Button& button = content::widgets::MakeMenuButton(
        canvas.gameObject(), {.name = "Play", .key = "menu.play", .place = {.size = {400, 100}}});
    engine::Toggle& toggle = content::widgets::MakeToggle(
        canvas.gameObject(),
        {.name = "Music", .key = "menu.music", .place = {.size = {400, 90}, .position = {0, -200}}});
    E().Frame(0.02f);
    EXPECT_EQ(button.gameObject().GetComponentInChildren<engine::TextLabel>()->Text(), play);
    EXPECT_EQ(toggle.gameObject().GetComponentInChildren<engine::TextLabel>()->Text(), music);
  }
  game::LocalisationSystem::language = before;
}

TEST_F(WidgetsTest, TheFaderCoversANewSceneUncoversItInASecondAndLetsPressesThrough) {
  engine::Scene& scene = EmptyScene();
  int clicks = 0;
  engine::Canvas& canvas = MakeCanvas(scene, {.name = "Menu"});
  MakeButton(canvas.gameObject(), {.name = "Under", .place = {.size = {400, 200}}}).onClick.Wire([&] { ++clicks; });
  game::SceneFader& fader = content::MakeSceneFader(scene);
  engine::Image& cover = *fader.image;
  E().Frame(0.02f);
  EXPECT_GT(cover.color.a, 0.99f) << "the first frame is covered";
  for (int i = 0; i < 55; ++i) E().Frame(0.02f);
  EXPECT_LT(cover.color.a, 0.01f);
  EXPECT_EQ(fader.levelContainer.get(), &content::Assets().levelContainer);

  // While it covers the screen on the way out, a press still reaches the button below.
  fader.FadeOut();
  for (int i = 0; i < 10; ++i) E().Frame(0.02f);
  engine::Input::PushPointer({engine::PointerPhase::Down, 1, {960, 540}});
  engine::Input::PushPointer({engine::PointerPhase::Up, 1, {960, 540}});
  E().Frame(0.02f);
  engine::Input::NewFrame();  // the release comes a frame after the press
  E().Frame(0.02f);
  EXPECT_EQ(clicks, 1);
  engine::Input::Reset();
}

}  // namespace
