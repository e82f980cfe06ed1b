// The level and endless mode controllers: the start of a run, a new best stored, saved and
// announced (and submitted, in the endless mode), the endless resubmission rule and the rename
// cooldown.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CreationBatch.h"
#include "engine/core/DateTime.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/SaveSystem.h"
#include "game/online/LeaderboardBase.h"
#include "game/online/NameChanged.h"
#include "game/scoring/SceneController.h"
#include "game/scoring/SceneControllerInfinite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoaderAssets.h"

using engine::LogLevel;

namespace {

// A board that notes what it is handed.
class FakeLeaderboard : public game::LeaderboardBase {
 public:
  std::vector<int> submitted;
  // Waits for nothing: the tests read the list straight after CheckForHighscore, with no frame in
  // between.
  engine::Task<> SubmitScore(std::int32_t score) override {
    submitted.push_back(score);
    co_return;
  }
};

// The assets a game loader needs with two levels, living longer than the engine as content's do.
struct ModeAssets : testsupport::LoaderAssets {
  ModeAssets() : LoaderAssets(2) {}
};

// Bases are built left to right and destroyed in reverse, so ModeAssets must stay first for its
// assets to outlast the engine.
class ModeControllersTest : public ModeAssets, public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();

  // Loads the saved record (none yet: a fresh one) as a start would.
  void StartGame() {
    loader.LoadPlayerData();
    // Tests compare the whole list of warnings, so messages from loading must not stay in the log.
    log.Clear();
  }
  // A controller made as a scene load makes it: every field set before its creation hook.
  template <class T, class Set>
  T& Make(Set set) {
    // The batch holds creation hooks back until it is destroyed as Make returns. The hook
    // therefore sees the fields set in between, and the caller gets a controller whose hook has
    // already run.
    engine::CreationBatch batch(E());
    auto& c = scene->CreateObject("Controller").AddComponent<T>();
    set(c);
    return c;
  }
  // The level controller of the level being played (none unless `level` is given).
  game::SceneController& Level(std::optional<int> level) {
    container.currentLevel = level ? &levels[*level] : nullptr;
    return Make<game::SceneController>([&](game::SceneController& c) {
      c.LevelContainer = container;
      c.currentScore = score;
      c.CurrentHighScore = levelBest;
      c.isDeadVariable = isDead;
      c.gameLoader = loader;
    });
  }
  FakeLeaderboard& board = scene->CreateObject("Board").AddComponent<FakeLeaderboard>();
  game::SceneControllerInfinite& Endless(bool withBoard = true) {
    return Make<game::SceneControllerInfinite>([&](game::SceneControllerInfinite& c) {
      c.Level = endless;
      c.currentScore = score;
      c.CurrentHighScore = endlessBest;
      c.isDeadVariable = isDead;
      c.gameLoader = loader;
      if (withBoard) c.leaderboard = board;
    });
  }
  // Reads the record back from the save, not from the loader's memory, so a best that was never
  // written fails the test.
  static game::PlayerData Saved() { return game::SaveSystem::LoadPlayerData().value(); }
};

TEST_F(ModeControllersTest, ALevelRunStartsFromTheStoredBestAliveAtZero) {
  StartGame();
  levels[1].highscore = 0.3f;
  score.SetValue(0.8f);
  isDead.SetValue(true);
  Level(1);
  EXPECT_EQ(levelBest.Value(), 0.3f);
  EXPECT_EQ(score.Value(), 0);
  EXPECT_FALSE(isDead.Value());
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(ModeControllersTest, ALevelCountsItsCollectablesEachTimeItStarts) {
  levels[0].collectables = 3;
  Level(0);
  EXPECT_EQ(levels[0].collectables, 3);  // no "Collectables": left as it was

  // Found by its name when a controller is created, so the group has to exist before the next call
  // to Level.
  auto& group = scene->CreateObject("Collectables");
  for (int i = 0; i < 7; ++i) {
    auto& balloon = scene->CreateObject("Balloon", &group);
    scene->CreateObject("String", &balloon);  // only direct children count
  }
  // A second controller for the same level: its count replaces the 3 instead of adding to it, and
  // counting the strings too would give 14.
  auto& c = Level(0);
  EXPECT_EQ(levels[0].collectables, 7);
  EXPECT_EQ(c.Collectables.get(), &group);
}

TEST_F(ModeControllersTest, OnlyAStrictlyBetterLevelScoreIsStoredSavedAndAnnounced) {
  struct Case {
    float stored, run;
    bool newBest;
  };
  // A tie is no new best, and neither is a zero run against a stored 0.
  const std::vector<Case> cases = {{0, 0, false}, {0.3f, 0.3f, false}, {0.5f, 0.2f, false}, {0, 0.1f, true},
                                   {0.3f, 0.55f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.stored << " then " << k.run);
    game::PlayerData record;
    // Highscores are kept by level index, and Level(1) plays the second. The record is saved
    // before StartGame so that loading brings it into levels[1].
    record.Highscores = std::vector<float>{0, k.stored};
    game::SaveSystem::SavePlayerData(record);
    StartGame();
    auto& c = Level(1);
    int raised = 0;
    c.OnNewHighscore.Wire([&] {
      ++raised;
      EXPECT_EQ(Saved().Highscores->at(1), k.run);  // saved before it is announced
    });
    c.AddToScore(k.run);
    c.CheckForHighscore();
    c.CheckForHighscore();  // a second call finds the score equal to the best
    const float best = k.newBest ? k.run : k.stored;
    EXPECT_EQ(raised, k.newBest ? 1 : 0);
    EXPECT_EQ(levels[1].highscore, best);
    EXPECT_EQ(levelBest.Value(), best);
    EXPECT_EQ(Saved().Highscores->at(1), best);
  }
}

TEST_F(ModeControllersTest, ANewLevelBestRaisesTheStars) {
  game::PlayerData record;
  // 0.3 is worth one star and 0 none, hence the total of 1 after loading.
  record.Highscores = std::vector<float>{0.3f, 0};
  game::SaveSystem::SavePlayerData(record);
  StartGame();
  EXPECT_EQ(totalStars.Value(), 1);
  auto& c = Level(0);
  c.AddToScore(0.25f);
  c.AddToScore(0.3f);
  c.AddToScore(-0.05f);  // a penalty lowers it
  // 0.25 + 0.3 - 0.05 reaches the half, worth two stars, so the check below raises the total from
  // 1 to 2. The additions may round, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(score.Value(), 0.5f);
  c.CheckForHighscore();
  EXPECT_EQ(totalStars.Value(), 2);
}

TEST_F(ModeControllersTest, MissingReferencesAreNamedAndNothingBreaks) {
  auto& bare = Make<game::SceneController>([](game::SceneController&) {});
  // The whole list is compared, so the wording and the order of the warnings are fixed too.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"levelContainer not assigned", "HighScore not assigned.",
                                      "currentScore not assigned.", "isDeadVariable not assigned.",
                                      "gameLoader not assigned."}));
  bare.AddToScore(1);
  bare.CheckForHighscore();

  log.Clear();
  auto& bareEndless = Make<game::SceneControllerInfinite>([](game::SceneControllerInfinite&) {});
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Level not assigned", "HighScore not assigned.", "currentScore not assigned.",
                                      "isDeadVariable not assigned.", "leaderboard not assigned.",
                                      "gameLoader not assigned."}));
  bareEndless.AddToScore(500);
  bareEndless.CheckForHighscore();
  // Without a loader the answer is no, although a fresh record would allow a rename.
  EXPECT_FALSE(bareEndless.CanChangeName());

  // A catalogue without a level being played: nothing to beat and nowhere to keep a best.
  log.Clear();
  // The catalogue itself is assigned, so the one warning is about its empty currentLevel.
  auto& noLevel = Level(std::nullopt);
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"levelContainer has no currentLevel"}));
  int raised = 0;
  noLevel.OnNewHighscore.Wire([&] { ++raised; });
  noLevel.AddToScore(0.7f);
  noLevel.CheckForHighscore();
  EXPECT_EQ(raised, 0);
}

TEST_F(ModeControllersTest, EndlessBestsAreSubmittedAndGoodRunsResubmitTheStoredBest) {
  struct Case {
    float stored, run;
    bool newBest;
    std::vector<int> submitted;
  };
  // A new best is submitted truncated, 450.6 as 450, while the stored value keeps its fraction. A
  // run that does not beat the best may still send the stored one again: against 300, runs of 150
  // and 300 resubmit 300, and a run of 100 sends nothing.
  const std::vector<Case> cases = {
      {300, 450.6f, true, {450}}, {300, 150, false, {300}}, {300, 100, false, {}},
      {0, 40, true, {40}},        {300, 300, false, {300}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.stored << " then " << k.run);
    game::PlayerData record;
    record.EndlessHighscore = k.stored;
    game::SaveSystem::SavePlayerData(record);
    StartGame();
    board.submitted.clear();
    auto& c = Endless();
    // No case expects -1, so a new best that never raises the event fails the comparison below.
    std::vector<int> submittedWhenRaised{-1};
    c.OnNewHighscore.Wire([&] {
      submittedWhenRaised = board.submitted;
      EXPECT_EQ(Saved().EndlessHighscore, k.run);
    });
    EXPECT_EQ(endlessBest.Value(), k.stored);
    c.AddToScore(k.run);
    c.CheckForHighscore();
    EXPECT_EQ(board.submitted, k.submitted);
    EXPECT_EQ(log.Count(LogLevel::Info, "New Highscore"), k.newBest ? 1 : 0);
    const float best = k.newBest ? k.run : k.stored;
    // The best is held in three places that must agree: the shared variable, the mode's own asset
    // and the save.
    EXPECT_EQ(endlessBest.Value(), best);
    EXPECT_EQ(endless.highscore, best);
    EXPECT_EQ(Saved().EndlessHighscore, best);
    if (k.newBest) {
      EXPECT_EQ(submittedWhenRaised, k.submitted);  // raised after the submission
    }
  }
}

TEST_F(ModeControllersTest, TheEndlessModeRunsWithoutABoard) {
  StartGame();
  auto& c = Endless(false);
  // The board is optional: its absence costs one warning, and the best is still saved.
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"leaderboard not assigned."}));
  c.AddToScore(120);
  c.CheckForHighscore();
  EXPECT_EQ(Saved().EndlessHighscore, 120);
}

TEST_F(ModeControllersTest, ARenameWhileTheEndlessModeIsOpenStartsTheCooldown) {
  StartGame();
  game::nameChangedNotification.Raise();  // no controller yet: not recorded
  auto& c = Endless();
  EXPECT_EQ(game::SceneControllerInfinite::Instance.get(), &c);
  // Still allowed, which shows that the earlier rename was not recorded.
  EXPECT_TRUE(c.CanChangeName());
  game::nameChangedNotification.Raise();
  EXPECT_FALSE(c.CanChangeName());
  // Moves the test clock: a rename is still refused after 89 days and allowed after 89 + 2 = 91,
  // so the cooldown ends in between.
  now = now.AddDays(89);
  EXPECT_FALSE(c.CanChangeName());
  now = now.AddDays(2);
  EXPECT_TRUE(c.CanChangeName());
  EXPECT_EQ(Saved().NameChanged, loader.Record().NameChanged);

  // This Ref does not keep its target alive; it turns false once the controller goes with its
  // scene.
  engine::Ref<game::SceneControllerInfinite> held(c);
  EmptyScene();  // the endless scene goes
  EXPECT_FALSE(held);
  EXPECT_FALSE(game::SceneControllerInfinite::Instance);
  // The notification outlives the scene, so a handler left behind would call into a destroyed
  // controller.
  EXPECT_FALSE(game::nameChangedNotification.HasHandlers());
}

}  // namespace
