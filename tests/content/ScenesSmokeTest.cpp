// The scene list and every registered scene: the menus and modes at their fixed places, one scene
// per level file after them, the sandboxes last; each has its fader (a level's scene opened on its
// own goes on into 2Gameplay, which adds it under its own) and runs two seconds headless without a
// warning or an error in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "game/scenes/SceneFader.h"
#include "tests/support/GameTest.h"

namespace {

class ScenesSmokeTest : public testsupport::GameTest {
 protected:
  static int Faders(const engine::Scene& scene) {
    int faders = 0;
    for (const auto& o : scene.Objects()) faders += o->GetComponent<game::SceneFader>() != nullptr;
    return faders;
  }
};

TEST_F(ScenesSmokeTest, TheListHasTheMenusThenEveryLevelInPlayOrderThenTheSandboxes) {
  content::RegisterScenes(E().Scenes());
  std::vector<std::string> expected = {"0WelcomePage", "1MainMenu", "2Gameplay", "3Shop", "4PointsLevel", "5Tutorial"};
  const content::Catalogue& assets = content::Assets();
  for (const auto& level : assets.levels) expected.push_back(level.Name());
  expected.push_back("FlightTest");
  expected.push_back("WorldTest");
  EXPECT_EQ(E().Scenes().RegisteredNames(), expected);
  EXPECT_EQ(E().Scenes().NameAt(0), content::FIRST_SCENE);
  EXPECT_EQ(E().Scenes().PositionOf("2Gameplay"), 2) << "where the fader starts adding level scenes";

  // The catalogue is the level files, in order, the first open from the start.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetsFolder() / "levels"))
    files += entry.path().extension() == ".json";
  ASSERT_EQ(assets.levels.size(), files);
  ASSERT_GE(files, 2u);
  int stars = 0;
  for (std::size_t i = 0; i < assets.levels.size(); ++i) {
    const game::LevelSO& level = assets.levels[i];
    SCOPED_TRACE(level.Name());
    ASSERT_TRUE(assets.levelFiles[i].level.has_value()) << assets.levelFiles[i].error;
    EXPECT_EQ(assets.levelContainer.levels[i].get(), &level);
    EXPECT_EQ(level.index, static_cast<int>(i));
    EXPECT_EQ(level.description, assets.levelFiles[i].level->title);
    if (i == 0) {
      EXPECT_EQ(level.requiredStars, 0);
    }
    EXPECT_GE(level.requiredStars, stars);
    stars = level.requiredStars;
  }
}

TEST_F(ScenesSmokeTest, EverySceneRunsTwoSecondsWithoutAWarningOrAnError) {
  content::RegisterScenes(E().Scenes());
  // A first start makes the save file (the missing file is a warning only then).
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(5, 1.0f / 60);
  log.Clear();
  for (const std::string& name : E().Scenes().RegisteredNames()) {
    SCOPED_TRACE(name);
    E().Scenes().LoadScene(name);
    Frames(120, 1.0f / 60);
    ASSERT_NE(E().Scenes().ActiveScene(), nullptr);
    // A level's own scene opened on its own fades into 2Gameplay, which adds it under its fader.
    const bool level = std::any_of(content::Assets().levels.begin(), content::Assets().levels.end(),
                                   [&](const game::LevelSO& l) { return l.Name() == name; });
    if (level) {
      EXPECT_EQ(E().Scenes().ActiveScene()->Name(), content::GAMEPLAY_SCENE);
      ASSERT_NE(E().Scenes().GetScene(name), nullptr);
      EXPECT_EQ(Faders(*E().Scenes().GetScene(name)), 0);
    }
    EXPECT_EQ(Faders(*E().Scenes().ActiveScene()), 1);
    std::vector<std::string> bad = log.Texts(engine::LogLevel::Warning);
    for (const std::string& e : log.Texts(engine::LogLevel::Error)) bad.push_back(e);
    // The endless result's leaderboard loads with the scene, and a fresh player has no entry on it
    // until a first best is handed in: the board says so each time it loads.
    if (name == content::POINTS_LEVEL_SCENE)
      std::erase_if(bad, [](const std::string& t) { return t.rfind("Could not get Player Rank: ", 0) == 0 && t.find("(404)") != std::string::npos; });
    EXPECT_EQ(bad, std::vector<std::string>{});
    log.Clear();
  }
}

}  // namespace
