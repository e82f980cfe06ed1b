// The play modes as a player meets them, headless: a level flown to its goal scores its balloons'
// and goal's shares, is saved with its stars and coins and offers the next level after a full
// score; a crash shakes the camera, muffles the music and offers Restart; the pause stops the
// clock; the endless mode scores points for low flight, and its new best is saved and still there
// after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/character/CharacterParts.h"
#include "content/scenes/BotRun.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SaveSystem.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/player/BalloonCollider.h"
#include "game/scenes/LoadTutorial.h"
#include "game/scoring/RunReward.h"
#include "game/scoring/ScoreNumbers.h"
#include "game/ui/GamePause.h"
#include "game/ui/MenuNavigation.h"
#include "game/world/CameraShake.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Input;

constexpr float DT = 1.0f / 60;
constexpr int FADE = 65;  // frames that cover a one-second fade

class ModesTest : public testsupport::GameTest {
 protected:
  ModesTest() {
    engine::Screen::SetSize(1920, 1080);
    engine::EventSystem::Reset();
    game::MenuNavigation::Reset();
    game::LocalisationSystem::language = game::LocalisationSystem::Language::English;
    engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);
    content::RegisterScenes(E().Scenes());
  }
  ~ModesTest() override {
    engine::Screen::SetSize(1280, 720);
    Input::Reset();
  }

  content::Catalogue& assets = content::Assets();

  // The object called `name` that is active, in any loaded scene.
  engine::GameObject& Find(const std::string& name) {
    if (engine::GameObject* o = E().Scenes().Find(name)) return *o;
    throw std::runtime_error("no active object " + name);
  }
  bool Shown(const std::string& name) { return E().Scenes().Find(name) != nullptr; }
  std::string Text(const std::string& name) { return Find(name).GetComponent<engine::TextLabel>()->Text(); }
  void Tap(const std::string& name) {
    const engine::RectTransform* rect = engine::RectTransform::Of(Find(name));
    const engine::Vec2 at = rect->LocalToScreen().Apply(rect->Rect().Center());
    Input::PushPointer({engine::PointerPhase::Down, 1, at});
    Input::PushPointer({engine::PointerPhase::Up, 1, at});
    Frames(2, DT);
  }
  void Press(const char* button) {
    Input::PressButton(button);
    Frames(1, DT);
  }
  engine::RigidBody& Body() { return *Find(content::parts::TORSO).GetComponent<engine::RigidBody>(); }
  game::GamePause& Pause() { return *Find("ModeHud").GetComponent<game::GamePause>(); }

  // Lets the bot play `scene` to its end, calling `eachFrame` after every frame; the result, or
  // none if it never ended.
  std::optional<game::FlightBotResult> Bot(const std::string& scene, int maxFrames = 60 * 120,
                                           const std::function<void()>& eachFrame = {}) {
    std::optional<game::FlightBotResult> result;
    EXPECT_TRUE(content::StartBot(E().Scenes(), {.scene = scene, .onFinished = [&](const content::BotReport& r) { result = r.run; }}));
    for (int i = 0; i < maxFrames && !result; ++i) {
      Frames(1, DT);
      if (eachFrame) eachFrame();
    }
    return result;
  }
  // Opens a level as --scene does and waits until it is played in 2Gameplay.
  void OpenLevel(const std::string& level) {
    E().Scenes().LoadScene(level);
    Frames(2 * FADE, DT);
    ASSERT_EQ(E().Scenes().ActiveScene()->Name(), content::GAMEPLAY_SCENE);
    ASSERT_NE(E().Scenes().GetScene(level), nullptr);
  }
  // Jumps and holds the vertical control until the character flies.
  void TakeOff(float vertical) {
    Input::SetAxis(engine::axis::JUMP, 1);
    Frames(10, DT);
    Input::SetAxis(engine::axis::JUMP, 0);
    Input::SetAxis(engine::axis::VERTICAL, vertical);
    Frames(60, DT);
    ASSERT_TRUE(assets.isFlying.Value());
  }
  static game::PlayerData Saved() { return game::SaveSystem::LoadPlayerData().value(); }
};

TEST_F(ModesTest, ALevelFlownToItsGoalIsSavedWithItsStarsAndCoinsAndLeadsToTheNext) {
  const std::string first = assets.levels[0].Name(), second = assets.levels[1].Name();
  // The player who catches every balloon: each one not yet popped waits in the body's way.
  std::optional<game::FlightBotResult> run = Bot(first, 60 * 120, [this] {
    if (!assets.isFlying.Value()) return;
    for (engine::GameObject* b : E().Scenes().FindAllWithTag("target"))
      if (auto* balloon = b->GetComponent<game::BalloonCollider>(); balloon && !balloon->collided) {
        b->transform().SetPosition(Find(content::parts::TORSO).transform().Position());
        return;
      }
  });
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->cause, "goal");
  // Every balloon and the goal: the whole level, exactly.
  EXPECT_EQ(assets.currentScore.Value(), 1.0f);
  EXPECT_EQ(run->stars, 3);

  const game::PlayerData saved = Saved();
  ASSERT_TRUE(saved.Highscores && !saved.Highscores->empty());
  EXPECT_EQ((*saved.Highscores)[0], 1.0f);
  EXPECT_EQ(assets.totalStars.Value(), 3);
  EXPECT_EQ(saved.Money, game::RunReward::LevelCoins(1, 0, 10));
  EXPECT_EQ(assets.money.Value(), saved.Money);

  Frames(90, DT);  // the result follows the end
  ASSERT_TRUE(Shown("ResultScreen"));
  EXPECT_EQ(Text("ResultTitle"), "Level complete!");
  EXPECT_EQ(Text("ResultScore"), "100%");
  EXPECT_EQ(Text("CoinsValue"), "30");
  EXPECT_TRUE(Shown("NewBest"));
  EXPECT_FALSE(Shown("PauseButton")) << "nothing to pause once the run is over";
  EXPECT_EQ(Find("RestartButton").GetComponentInChildren<engine::TextLabel>()->Text(), "Next level");

  Tap("RestartButton");
  Frames(2 * FADE, DT);
  EXPECT_EQ(assets.levelContainer.currentLevel.get(), &assets.levels[1]);
  EXPECT_NE(E().Scenes().GetScene(second), nullptr);
  EXPECT_EQ(assets.currentScore.Value(), 0) << "a new run";
  EXPECT_EQ(Text("LevelTitle"), game::LocalisationSystem::GetLocalisedValue(assets.levels[1].description));
}

TEST_F(ModesTest, ACrashShakesTheCameraMufflesTheMusicAndOffersRestart) {
  const std::string level = assets.levels[2].Name();  // a slab hangs across the plain glide
  OpenLevel(level);
  TakeOff(0);
  for (int i = 0; i < 60 * 20 && !assets.isDead.Value(); ++i) Frames(1, DT);
  ASSERT_TRUE(assets.isDead.Value());
  EXPECT_TRUE(Find("Main Camera").GetComponent<game::CameraShake>()->shouldShake);
  Frames(90, DT);
  float cutoff = 0;
  ASSERT_TRUE(content::AudioAssets().mixer.GetFloat("LowpassFreq", cutoff));
  EXPECT_LT(cutoff, 1000) << "muffled";
  ASSERT_TRUE(Shown("ResultScreen"));
  EXPECT_LT(Find("TargetArrows").GetComponent<engine::Canvas>()->sortingOrder,
            Find("ModeHud").GetComponent<engine::Canvas>()->sortingOrder)
      << "the arrows to the targets lie under the result";
  EXPECT_EQ(Text("ResultTitle"), "Crashed!");
  EXPECT_EQ(Find("RestartButton").GetComponentInChildren<engine::TextLabel>()->Text(), "Restart");
  const float score = assets.currentScore.Value();
  EXPECT_EQ(Text("ResultScore"), game::ScoreNumbers::Percentage(score));
  EXPECT_EQ(assets.levels[2].highscore, score) << "a crash keeps what the balloons gave";

  Tap("RestartButton");
  Frames(2 * FADE, DT);
  EXPECT_EQ(E().Scenes().ActiveScene()->Name(), content::GAMEPLAY_SCENE);
  EXPECT_NE(E().Scenes().GetScene(level), nullptr);
  EXPECT_FALSE(assets.isDead.Value());
  EXPECT_FALSE(Shown("ResultScreen"));
  ASSERT_TRUE(content::AudioAssets().mixer.GetFloat("LowpassFreq", cutoff));
  EXPECT_GT(cutoff, 10000) << "open again";
}

TEST_F(ModesTest, ThePauseStopsTheClockInFlightUntilResumed) {
  OpenLevel(assets.levels[0].Name());
  TakeOff(0);
  struct Way {
    const char* name;
    std::function<void()> open, close;
  } ways[] = {
      {"going back", [&] { Press(engine::button::CANCEL); }, [&] { Press(engine::button::CANCEL); }},
      {"the buttons", [&] { Tap("PauseButton"); }, [&] { Tap("Resume"); }},
      {"P", [&] { Press(engine::button::PAUSE); }, [&] { Press(engine::button::PAUSE); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    ASSERT_TRUE(Pause().IsPaused());
    EXPECT_TRUE(Shown("PauseScreen"));
    const engine::Vec2 at = Body().Position();
    const float since = engine::Time::SinceStart();
    Frames(120, DT);
    EXPECT_EQ(Body().Position().x, at.x);
    EXPECT_EQ(Body().Position().y, at.y);
    EXPECT_EQ(engine::Time::SinceStart(), since);
    EXPECT_FALSE(assets.isDead.Value());
    way.close();
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_FALSE(Shown("PauseScreen"));
    Frames(10, DT);
    EXPECT_GT(Body().Position().x, at.x) << "flying on";
  }
}

TEST_F(ModesTest, TheEndlessModeScoresLowFlightAndKeepsItsBestAcrossARestart) {
  // Signed in before the run starts: the bot waits for the sign-in on the wall clock, and a wait
  // of its own would move its jump by however many frames the answer took.
  E().Scenes().LoadScene(content::WELCOME_PAGE_SCENE);
  for (int i = 0; i < 600 && !game::SimpleLeaderboardManager::isLoggedIn; ++i) {
    Frames(1, DT);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(game::SimpleLeaderboardManager::isLoggedIn) << "signed in to the local services";
  engine::Random::Seed(1);  // the same hills every time
  std::string multiplier;  // what the multiplier label showed, the last time it showed anything
  std::optional<game::FlightBotResult> run = Bot(content::POINTS_LEVEL_SCENE, 60 * 120, [&] {
    if (engine::GameObject* label = E().Scenes().Find("Multiplier"))
      if (const std::string& text = label->GetComponent<engine::TextLabel>()->Text(); !text.empty()) multiplier = text;
  });
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->stars, -1);
  EXPECT_FALSE(Shown("Stars")) << "the sandbox's star count stays out of the points' corner";
  EXPECT_EQ(multiplier.rfind('x', 0), 0u) << "the multiplier in force was shown: '" << multiplier << "'";
  ASSERT_GT(run->score, 0) << "the counter paid for flying low";
  const float best = assets.endlessHighScore.Value();
  EXPECT_EQ(best, run->score);
  EXPECT_EQ(Saved().EndlessHighscore, best);
  EXPECT_EQ(Saved().Money, game::RunReward::EndlessCoins(best, 10));
  Frames(90, DT);
  ASSERT_TRUE(Shown("ResultScreen"));
  EXPECT_EQ(Text("ResultTitle"), "Run over");
  EXPECT_EQ(Text("ResultPoints"), game::ScoreNumbers::WholeNumber(best));
  EXPECT_TRUE(Shown("NewBest"));
  // The online leaderboard behind its button, and back.
  auto boardShown = [&] { return Find("BoardPage").GetComponent<engine::CanvasGroup>()->alpha == 1; };
  EXPECT_FALSE(boardShown());
  Tap("LeaderboardButton");
  EXPECT_TRUE(boardShown());
  EXPECT_TRUE(Shown("BoardScreen"));
  Press(engine::button::CANCEL);
  EXPECT_FALSE(boardShown());
  EXPECT_TRUE(Shown("ResultScreen"));

  // Quit and start again: the assets forget, the save file remembers.
  assets.endlessHighScore.SetValue(0);
  assets.endlessLevel.highscore = 0;
  assets.money.SetValue(0);
  assets.gameLoader.LoadPlayerData();
  E().Scenes().LoadScene(content::POINTS_LEVEL_SCENE);
  Frames(FADE, DT);
  EXPECT_EQ(assets.endlessHighScore.Value(), best);
  EXPECT_EQ(Text("BestValue"), game::ScoreNumbers::WholeNumber(best));
  EXPECT_EQ(assets.money.Value(), game::RunReward::EndlessCoins(best, 10));
}

}  // namespace
