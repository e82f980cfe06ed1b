// Every play scene's run ends, however the player leaves its start: walking off either side, or
// flying with no input until the glide is over; then the sandboxes start over and the modes show
// their result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/player/FlightRecorder.h"
#include "game/player/RunLog.h"
#include "game/world/PlayAreaBounds.h"
#include "game/scenes/LoadTutorial.h"
#include "tests/support/GameTest.h"

namespace {

constexpr float DT = 1.0f / 20;  // long frames: a walk to the far end of a sandbox is a long one

class EveryRunEndsTest : public testsupport::GameTest {
 protected:
  EveryRunEndsTest() {
    engine::Random::Seed(1);  // the same hills every time
    engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);  // the menu stays the menu
    content::RegisterScenes(E().Scenes());
  }
  // Loads `scene` the way the game's fader does (which forgets the level being played) and lets
  // it settle: a level fades into the scene that plays it.
  void Load(const std::string& scene) {
    content::Assets().levelContainer.currentLevel = nullptr;
    E().Scenes().LoadScene(scene);
    Frames(static_cast<int>(3 / DT), DT);
  }
  ~EveryRunEndsTest() override { content::Assets().runLog.Clear(); }

  game::FlightRecorder* Recorder() {
    engine::Scene* s = E().Scenes().ActiveScene();
    if (!s) return nullptr;
    for (auto& o : s->Objects())
      if (auto* r = o->GetComponent<game::FlightRecorder>()) return r;
    return nullptr;
  }
};

TEST_F(EveryRunEndsTest, WalkingOffEitherSideOrGlidingWithNoInputEndsTheRunAndItStartsOver) {
  struct Way {
    const char* name;
    float horizontal;
    bool jump;
  };
  const Way ways[] = {{"walk left", -1, false}, {"walk right", 1, false}, {"glide with no input", 0, true}};
  std::vector<std::string> played;
  for (const std::string& scene : E().Scenes().RegisteredNames()) {
    Load(scene);
    if (!Recorder()) continue;  // no character: not a play scene
    played.push_back(scene);
    for (const Way& way : ways) {
      SCOPED_TRACE(scene + ", " + way.name);
      content::Catalogue& assets = content::Assets();
      Load(scene);
      assets.runLog.Clear();
      engine::Ref<game::FlightRecorder> run = Recorder();
      Frames(10, DT);
      engine::Input::SetAxis("Horizontal", way.horizontal);
      if (way.jump) engine::Input::SetAxis("Jump", 1);
      Frames(1, DT);
      engine::Input::SetAxis("Jump", 0);
      for (int i = 0; i < 200 / DT && assets.runLog.Runs().empty(); ++i) Frames(1, DT);
      engine::Input::SetAxis("Horizontal", 0);
      ASSERT_EQ(assets.runLog.Runs().size(), 1u) << "the run never ended";
      const std::string ending = assets.runLog.Runs()[0].ending;
      if (way.jump)  // on the ground, at the goal, or past it in a level's far limit
        EXPECT_NE(ending, game::RunLog::FALL) << "a glide does not walk off an edge";
      else
        EXPECT_TRUE(ending == game::RunLog::FALL || ending == game::RunLog::BOUNDS) << "a walk ends off the edge: " << ending;
      EXPECT_TRUE(assets.isDead.Value());
      for (int i = 0; i < 5 / DT && run && !E().Scenes().Find("ResultScreen"); ++i) Frames(1, DT);
      if (E().Scenes().Find("ResultScreen")) continue;  // a mode: its Restart is the player's to press
      EXPECT_FALSE(run) << "the scene started over";
      EXPECT_NE(Recorder(), nullptr);
      EXPECT_FALSE(assets.isDead.Value()) << "a fresh run";
    }
  }
  std::vector<std::string> expected = {"2Gameplay", "4PointsLevel", "WorldTest", "FlightTest"};
  for (const content::LevelEntry& level : content::Assets().levelFiles) expected.push_back(level.name);
  for (const std::string& scene : expected)
    EXPECT_NE(std::find(played.begin(), played.end(), scene), played.end()) << scene << " was not played";
}

// A level's playing area is the level's own: however deep its ground or far its limits reach, a
// flight inside them is never cut short by the area's edges.
TEST_F(EveryRunEndsTest, ALevelsPlayingAreaHoldsEverythingTheLevelHolds) {
  Load("0WelcomePage");  // the start-up reads the level files
  ASSERT_FALSE(content::Assets().levelFiles.empty());
  for (const content::LevelEntry& entry : content::Assets().levelFiles) {
    SCOPED_TRACE(entry.name);
    ASSERT_TRUE(entry.level.has_value());
    const content::LevelDef& level = *entry.level;
    Load(entry.name);
    engine::GameObject* areaObject = E().Scenes().Find("PlayArea");
    ASSERT_NE(areaObject, nullptr);
    const auto& area = *areaObject->GetComponent<game::PlayAreaBounds>();
    auto inside = [&](engine::Vec2 centre, engine::Vec2 size) {
      return area.Contains(centre - size * 0.5f) && area.Contains(centre + size * 0.5f);
    };
    for (const content::AreaDef& limit : level.limits) EXPECT_TRUE(inside(limit.position, limit.size));
    EXPECT_TRUE(inside(level.goal.position, level.goal.size));
    for (const content::GroundDef& ground : level.ground)
      for (engine::Vec2 p : ground.outline) EXPECT_TRUE(area.Contains(p - engine::Vec2{0, ground.depth}));
  }
}

}  // namespace
