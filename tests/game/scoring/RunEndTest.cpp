// The end of a run and its coins: a run ends once however many things end it, and its result is
// raised a moment later; a level pays for the stars it earns for the first time, an endless run a
// coin per ten points; the money is saved at once and never wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/data/BoolVariable.h"
#include "game/data/GameEvent.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/SaveSystem.h"
#include "game/scoring/RunEndScript.h"
#include "game/scoring/RunReward.h"
#include "tests/support/EngineTest.h"

namespace {

using game::RunReward;

TEST(RunRewardTest, ALevelPaysForEachStarItEarnsForTheFirstTime) {
  struct Case {
    float score, best;
    int coins;
  };
  const std::vector<Case> cases = {
      {1, 0, 30},        // a first completion with everything
      {0.2f, 0, 10},     // a float 0.2 earns its star
      {0.19f, 0, 0},     // no star, no coins
      {0.5f, 0.3f, 10},  // one star to two
      {1, 0.5f, 10},     // two to three
      {0.6f, 0.5f, 0},   // better, but no new star
      {0.3f, 1, 0},      // worse than the best
      {1, 1, 0},         // the same again
      {std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RunReward::LevelCoins(c.score, c.best, 10), c.coins) << c.score << " over " << c.best;
}

TEST(RunRewardTest, AnEndlessRunPaysACoinPerTenWholePoints) {
  const std::vector<std::pair<float, int>> cases = {{0, 0},      {9.9f, 0},   {10, 1},   {455.6f, 45},
                                                    {-20, 0},    {std::nanf(""), 0},
                                                    {1e12f, std::numeric_limits<std::int32_t>::max()}};
  for (auto [points, coins] : cases) EXPECT_EQ(RunReward::EndlessCoins(points, 10), coins) << points;
  EXPECT_EQ(RunReward::EndlessCoins(100, 0), 0) << "no rate, no coins";
}

class RunEndTest : public testsupport::EngineTest {
 protected:
  RunEndTest() {
    loader.EndlessHighScoreVariable = best;
    loader.moneyVariable = money;
    loader.LoadPlayerData();
    log.Clear();
  }
  game::FloatVariable score{"CurrentScore"}, best{"Best"};
  game::IntVariable money{"Money"}, earned{"RunCoins"};
  game::BoolVariable dead{"IsDead"};
  game::GameEvent result{"RunOver"};
  game::GameLoaderSO loader{"GameLoader"};
  engine::Scene* scene = &EmptyScene();

  RunReward& Reward() {
    auto& r = scene->CreateObject("Reward").AddComponent<RunReward>();
    r.score = score;
    r.best = best;
    r.money = money;
    r.earned = earned;
    r.gameLoader = loader;
    return r;
  }
  static std::int32_t SavedMoney() { return game::SaveSystem::LoadPlayerData().value().Money; }
};

TEST_F(RunEndTest, CoinsAreAddedShownAndSavedAtOnce) {
  RunReward& reward = Reward();
  money.SetValue(25);
  score.SetValue(455.6f);
  reward.PayEndlessRun();
  EXPECT_EQ(money.Value(), 70);
  EXPECT_EQ(earned.Value(), 45);
  EXPECT_EQ(SavedMoney(), 70);

  score.SetValue(1);
  best.SetValue(0.5f);
  reward.PayLevelRun();
  EXPECT_EQ(money.Value(), 80);
  EXPECT_EQ(earned.Value(), 10);

  score.SetValue(4);
  reward.PayEndlessRun();
  EXPECT_EQ(earned.Value(), 0) << "the panel shows this run's coins, not the last paying one's";
  EXPECT_EQ(money.Value(), 80);
  EXPECT_EQ(SavedMoney(), 80);
}

TEST_F(RunEndTest, MoneyStopsAtTheLargestAmountInsteadOfWrappingToADebt) {
  RunReward& reward = Reward();
  money.SetValue(std::numeric_limits<std::int32_t>::max() - 3);
  score.SetValue(1000);
  reward.PayEndlessRun();
  EXPECT_EQ(money.Value(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RunEndTest, TheFirstEndCountsAndItsResultFollowsAfterTheDelay) {
  auto& end = scene->CreateObject("RunEnd").AddComponent<game::RunEndScript>();
  end.isDeadVariable = dead;
  end.resultEvent = result;
  end.resultDelay = 1;
  int settled = 0;
  end.OnRunEnded.Wire([&] {
    EXPECT_TRUE(dead.Value()) << "nothing scores once the run is being settled";
    ++settled;
  });
  Frames(1);
  end.EndRun();
  end.EndRun();  // a crash after the goal, a limit after a crash
  EXPECT_TRUE(end.Ended());
  EXPECT_EQ(settled, 1);
  Frames(49, 0.02f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty()) << "no result before the delay";
  Frames(2, 0.02f);
  ASSERT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"Event raised! RunOver"});
  Frames(100, 0.02f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 1u);
}

TEST_F(RunEndTest, ARunLeftBeforeItsResultRaisesNothing) {
  auto& end = scene->CreateObject("RunEnd").AddComponent<game::RunEndScript>();
  end.resultEvent = result;
  Frames(1);
  end.EndRun();
  EmptyScene();
  Frames(200, 0.02f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty());
}

}  // namespace
