/*
 * Turns a run's score into coins and books them. The static functions compute the amount, and both
 * pay methods hand it to Pay, which records it, adds it to the money and saves. A payment of
 * nothing is still recorded, as 0, but saves nothing.
 */
#include "game/scoring/RunReward.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

std::int32_t RunReward::EndlessCoins(float points, int pointsPerCoin) {
  // Written as a negation so that NaN, which fails the comparison, also gives 0.
  if (pointsPerCoin <= 0 || !(points > 0)) return 0;
  const double coins = std::floor(static_cast<double>(points) / pointsPerCoin);
  constexpr double MOST = std::numeric_limits<std::int32_t>::max();
  // Compared as a double first, since casting an out-of-range value to an integer is undefined.
  return coins >= MOST ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(coins);
}

std::int32_t RunReward::LevelCoins(float score, float best, int coinsPerStar) {
  // Going from one star to three at 10 coins each pays 20; a worse run gives a negative difference
  // and pays 0.
  const int added = GameLoaderSO::HighscoreToStars(score) - GameLoaderSO::HighscoreToStars(best);
  return added > 0 && coinsPerStar > 0 ? added * coinsPerStar : 0;
}

void RunReward::PayEndlessRun() { Pay(score ? EndlessCoins(score->Value(), pointsPerCoin) : 0); }

void RunReward::PayLevelRun() {
  Pay(score && best ? LevelCoins(score->Value(), best->Value(), coinsPerStar) : 0);
}

void RunReward::Pay(std::int32_t coins) {
  if (earned) earned->SetValue(coins);
  if (coins <= 0 || !money) return;
  // Money never wraps round to a debt, however long the player plays.
  const std::int32_t room = std::numeric_limits<std::int32_t>::max() - std::max<std::int32_t>(money->Value(), 0);
  money->Add(std::min(coins, room));
  if (gameLoader) gameLoader->SavePlayerData();
}

}  // namespace game
