#pragma once
// The asset catalogue: every shared data asset of the game, created once with its values and
// handed to every field that must share it.
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameEvent.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"
#include "game/data/ShopSO.h"

namespace content {

struct Catalogue {
  // Shared values. Each change event lets displays refresh without polling.
  game::FloatVariable currentScore{"CurrentScore"};
  game::FloatVariable levelHighScore{"LevelHighScore"};
  game::FloatVariable endlessHighScore{"EndlessHighScore"};
  game::IntVariable totalStars{"TotalStars"};
  game::IntVariable money{"Money"};
  game::BoolVariable isDead{"IsDead"};
  game::BoolVariable isFlying{"IsFlying"};

  game::GameEvent currentScoreChanged{"CurrentScoreChanged"};
  game::GameEvent levelHighScoreChanged{"LevelHighScoreChanged"};
  game::GameEvent endlessHighScoreChanged{"EndlessHighScoreChanged"};
  game::GameEvent totalStarsChanged{"TotalStarsChanged"};
  game::GameEvent moneyChanged{"MoneyChanged"};
  game::GameEvent playerDied{"PlayerDied"};

  game::ControlTypeControllerSO controlSettings{"ControlTypeControllerSO"};

  // Hand-made levels, each named like its scene; placeholders until the levels themselves exist.
  game::LevelSO level1{"Level1"};
  game::LevelSO level2{"Level2"};
  game::LevelSO level3{"Level3"};
  game::LevelContainerSO levelContainer{"LevelContainer"};
  game::LevelSO endlessLevel{"EndlessLevel"};

  // Shops; item 0 of each is what a new player has equipped.
  game::ShopSO smokeShop{"SmokeShop"};
  game::GameEvent smokeShopUpdated{"SmokeShopUpdated"};

  // Loads the save file into the assets above and collects them back.
  game::GameLoaderSO gameLoader{"GameLoader"};
};

/// The catalogue, created and filled on first use; lives for the whole process.
Catalogue& Assets();

}  // namespace content
