#pragma once
// LoaderAssets: a game loader with the shared values it reads and writes, wired as the content
// catalogue wires them, for game tests that need a loader but not the catalogue. Like content's
// assets they outlive the engine, so a fixture takes them as its first base.
#include <deque>
#include <string>

#include "engine/core/DateTime.h"
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"

namespace testsupport {

struct LoaderAssets {
  game::FloatVariable score{"CurrentScore"};
  game::FloatVariable levelBest{"LevelBest"};
  game::FloatVariable endlessBest{"EndlessBest"};
  game::BoolVariable isDead{"IsDead"};
  game::IntVariable totalStars{"TotalStars"};
  game::IntVariable money{"Money"};
  std::deque<game::LevelSO> levels;  ///< Level1, Level2...: a deque keeps them where the container points
  game::LevelContainerSO container{"LevelContainer"};
  game::LevelSO endless{"Endless"};
  game::ControlTypeControllerSO input{"Input"};
  game::GameLoaderSO loader{"GameLoader"};
  /// What the loader's clock reads.
  engine::DateTime now = engine::DateTime::FromCivil(2025, 5, 1, 10, 0, 0, engine::DateTimeKind::Local);

  /// A loader with `levelCount` levels in its container.
  explicit LoaderAssets(int levelCount = 0) {
    for (int i = 0; i < levelCount; ++i) {
      game::LevelSO& level = levels.emplace_back("Level" + std::to_string(i + 1));
      level.index = i;
      container.levels.emplace_back(level);
    }
    loader.HighScoreVariable = levelBest;
    loader.EndlessHighScoreVariable = endlessBest;
    loader.LevelContainer = container;
    loader.EndlessLevel = endless;
    loader.InputController = input;
    loader.TotalStars = totalStars;
    loader.moneyVariable = money;
    loader.clock = [this] { return now; };
  }
  LoaderAssets(const LoaderAssets&) = delete;
  LoaderAssets& operator=(const LoaderAssets&) = delete;
};

}  // namespace testsupport
