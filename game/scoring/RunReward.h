#pragma once
// RunReward: the money a run earns. An endless run pays a coin for every `pointsPerCoin` points;
// a level run pays `coinsPerStar` for each star it earns on the level for the first time (so a
// level's first completion pays, and a better result later pays the stars it adds, but playing it
// again for the same stars pays nothing). The money is added and saved at once; what this run
// paid is kept in `earned` for the result screen.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/IntVariable.h"

namespace game {

class RunReward : public engine::Component {
 public:
  /// The run's score (content-set).
  engine::Ref<FloatVariable> score;
  /// Level mode: the level's stored best, read before the run's new best is stored (content-set).
  engine::Ref<FloatVariable> best;
  /// The player's money (content-set).
  engine::Ref<IntVariable> money;
  /// What the last payment was, coins (content-set, optional).
  engine::Ref<IntVariable> earned;
  /// Saves the record with the money in it (content-set).
  engine::Ref<GameLoaderSO> gameLoader;
  /// Endless points per coin.
  int pointsPerCoin = 10;
  /// Coins per star earned on a level for the first time.
  int coinsPerStar = 10;

  /// Pays an endless run. Content-wired to the end of the run.
  void PayEndlessRun();
  /// Pays a level run; call it before the level's best is updated. Content-wired.
  void PayLevelRun();

  /// Coins for `points` endless points: whole coins only, none for a negative or unreal score.
  static std::int32_t EndlessCoins(float points, int pointsPerCoin);
  /// Coins for a level run of `score` against the stored `best`.
  static std::int32_t LevelCoins(float score, float best, int coinsPerStar);

 private:
  void Pay(std::int32_t coins);
};

}  // namespace game
