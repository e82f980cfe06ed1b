// The scene fader: the timing of its fades, and where each way out leads and leaves the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WiredEvent.h"
#include "engine/ui/Image.h"
#include "game/data/LevelContainerSO.h"
#include "game/scenes/SceneFader.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;

// Runs a fader through whole scene changes and checks alpha values, loaded scenes and the
// catalogue's current level. The constructor registers six scenes that each build their own fader,
// plus two level scenes without one. A test enters a scene, calls a way out and steps frames: the
// fade runs first, then the load is requested, and a later frame carries it out. The catalogue
// outlives these scenes and carries the chosen level from one to the next.
class SceneFaderTest : public testsupport::EngineTest {
 protected:
  game::LevelSO level1{"Level1"};
  game::LevelSO level2{"Level2"};
  game::LevelContainerSO container{"LevelContainer"};
  // Read when a scene is built, so it has to be changed before Enter.
  bool withContainer = true;

  SceneFaderTest() {
    level1.index = 0;
    level2.index = 1;
    container.levels = {level1, level2};
    auto& scenes = E().Scenes();
    scenes.backgroundLoadFrames = 2;
    const char* names[] = {"0WelcomePage", "1MainMenu", "2Gameplay", "3Shop", "4PointsLevel", "5Tutorial"};
    for (int i = 0; i < 6; ++i) scenes.Register(i, names[i], [this](engine::Scene& s) { Fader(s); });
    // Levels hold no fader of their own: they are added to "2Gameplay".
    scenes.Register(6, "Level1", [](engine::Scene& s) { s.CreateObject("Ground"); });
    scenes.Register(7, "Level2", [](engine::Scene& s) { s.CreateObject("Ground"); });
  }

  // Runs on each load of a registered menu scene, so every such load brings a new fader and image.
  void Fader(engine::Scene& s) {
    auto& o = s.CreateObject("Fader");
    auto& image = o.AddComponent<engine::Image>();
    image.color = {0.1f, 0.2f, 0.3f, 1};
    auto& fader = o.AddComponent<game::SceneFader>();
    fader.image = image;
    // Alpha equals the curve's time, also beyond 0..1, so each written value shows the time used.
    fader.curveIn = engine::Curve::Linear(-2, -2, 2, 2);
    fader.curveOut = engine::Curve::Linear(-2, -2, 2, 2);
    if (withContainer) fader.levelContainer = container;
  }
  // Loads a scene the way the game does: requested, then carried out by a frame of `dt`.
  void Enter(const std::string& name, float dt) {
    E().Scenes().LoadScene(name);
    E().Frame(dt);
  }
  // Looked up afresh on each call, since a scene change replaces the fader. Do not keep the
  // reference across a load.
  game::SceneFader& TheFader() {
    return *E().Scenes().Find("Fader")->GetComponent<game::SceneFader>();
  }
  float Alpha() { return E().Scenes().Find("Fader")->GetComponent<engine::Image>()->color.a; }
  std::vector<std::string> Loaded() {
    std::vector<std::string> out;
    for (auto& s : E().Scenes().LoadedScenes()) out.push_back(s->Name());
    return out;
  }
  // 3 s in small steps: enough for the one-second fade out, the load and the fade in that follows.
  void Settle() { Frames(60, 0.05f); }
};

TEST_F(SceneFaderTest, FadeInStepsDownFromOneByEachFrameThenStops) {
  Enter("1MainMenu", 0.3f);
  // The frame inside Enter has already taken the first step, from 1 to 0.7.
  std::vector<float> alphas{Alpha()};
  for (int i = 0; i < 4; ++i) {
    E().Frame(0.3f);
    alphas.push_back(Alpha());
  }
  // The time is not clamped at zero: the step from 0.1 goes on to -0.2, and there the fade ends,
  // so the fifth value repeats the fourth.
  const float expected[] = {0.7f, 0.4f, 0.1f, -0.2f, -0.2f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(alphas[static_cast<std::size_t>(i)], expected[i], 1e-5f) << "frame " << i;
  engine::Color c = E().Scenes().Find("Fader")->GetComponent<engine::Image>()->color;
  EXPECT_EQ(c.WithAlpha(1), (engine::Color{0.1f, 0.2f, 0.3f, 1}));  // only the alpha moves
}

TEST_F(SceneFaderTest, NamedFadeOutWritesFourQuartersThenLoadsOnTheFifthFrame) {
  Enter("1MainMenu", 0.25f);
  // Lets the fade in finish, so that it does not write to the same image during the fade out.
  Frames(4, 0.25f);
  TheFader().GoToShop();
  // Read before any frame has run: the call itself writes the first quarter, and three frames add
  // the others. Quarters are exact in binary, which permits the exact comparison below.
  std::vector<float> alphas{Alpha()};
  for (int i = 0; i < 3; ++i) {
    E().Frame(0.25f);
    alphas.push_back(Alpha());
  }
  EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  E().Frame(0.25f);  // the fifth step: the time is up, the shop is asked for
  EXPECT_EQ(Loaded(), std::vector<std::string>{"1MainMenu"});
  EXPECT_EQ(Alpha(), 1.0f);
  // The load requested in the previous frame is carried out in this one.
  E().Frame(0.25f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"3Shop"});
}

TEST_F(SceneFaderTest, EachNamedWayOutLeadsToItsScene) {
  struct Case {
    void (game::SceneFader::*go)();
    const char* scene;
  };
  const Case cases[] = {{&game::SceneFader::GoToHome, "0WelcomePage"},
                        {&game::SceneFader::GoToMenu, "1MainMenu"},
                        {&game::SceneFader::GoToShop, "3Shop"},
                        {&game::SceneFader::GoToInfinite, "4PointsLevel"},
                        {&game::SceneFader::GoToTutorial, "5Tutorial"}};
  for (const auto& c : cases) {
    Enter("3Shop", 0.05f);
    // Set after entering, so that the null found at the end shows that the way out cleared it.
    container.currentLevel = level1;
    (TheFader().*c.go)();
    Settle();
    EXPECT_EQ(Loaded(), std::vector<std::string>{c.scene});
    EXPECT_EQ(container.currentLevel, nullptr) << c.scene;
  }
}

TEST_F(SceneFaderTest, EnteringALevelLoadsGameplayThenAddsTheLevelsScene) {
  Enter("1MainMenu", 0.05f);
  engine::WiredEvent<> click;  // a level button's click, wired as content wires it
  click.Wire(TheFader(), &game::SceneFader::FadeTo, engine::Ref<game::LevelSO>(level2));
  click.Invoke();
  // 20 frames of 0.05 s are just the second that the fade takes, so the menu is still there.
  Frames(20, 0.05f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"1MainMenu"});  // one second of fading first
  Frames(2, 0.05f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"2Gameplay"});
  EXPECT_EQ(container.currentLevel, &level2);
  // Gameplay stands alone at first; the level's scene joins it within two more frames.
  Frames(2, 0.05f);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"2Gameplay", "Level2"}));

  // Unlike the named ways out, a reload keeps the current level, so the same pair of scenes comes
  // back.
  TheFader().ReloadScene();  // the same level again
  Settle();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"2Gameplay", "Level2"}));
  EXPECT_EQ(container.currentLevel, &level2);

  TheFader().GoToShop();
  Settle();
  EXPECT_EQ(Loaded(), std::vector<std::string>{"3Shop"});
  EXPECT_EQ(container.currentLevel, nullptr);
  TheFader().FadeTo(level1);
  Settle();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"2Gameplay", "Level1"}));
  EXPECT_EQ(container.currentLevel, &level1);
}

TEST_F(SceneFaderTest, TheMenusNeverAddALevelEvenWithACurrentLevel) {
  container.currentLevel = level1;
  for (const char* menu : {"0WelcomePage", "1MainMenu"}) {
    Enter(menu, 0.05f);
    Settle();
    EXPECT_EQ(Loaded(), std::vector<std::string>{menu});
  }
  // The menus neither load the level's scene nor clear the choice.
  EXPECT_EQ(container.currentLevel, &level1);
}

TEST_F(SceneFaderTest, PlainFadeOutLeavesTheScreenCoveredAndStays) {
  Enter("3Shop", 0.05f);
  // Finishes the fade in first, so that the final alpha comes from FadeOut alone.
  Settle();
  TheFader().FadeOut();
  Settle();
  EXPECT_EQ(Loaded(), std::vector<std::string>{"3Shop"});
  EXPECT_NEAR(Alpha(), 1.0f, 1e-5f);
}

TEST_F(SceneFaderTest, WithoutACatalogueItWarnsAndStillFadesBetweenScenes) {
  withContainer = false;
  Enter("1MainMenu", 0.05f);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "levelContainer not assigned");
  EXPECT_EQ(log.Entries()[0].context, "Fader");
  TheFader().GoToShop();
  Settle();
  EXPECT_EQ(Loaded(), std::vector<std::string>{"3Shop"});
  // Drops the earlier warnings, leaving only what the reload logs.
  log.Clear();
  TheFader().ReloadScene();  // no current level to play: said, and nothing moves
  Settle();
  EXPECT_EQ(Loaded(), std::vector<std::string>{"3Shop"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ReloadScene: there is no current level to play again"));
}

}  // namespace
