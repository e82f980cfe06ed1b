#pragma once
// The asset catalogue: every shared data asset of the game, created once with its values and
// handed to every field that must share it.
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameEvent.h"
#include "game/data/IntVariable.h"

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
};

/// The catalogue, created and filled on first use; lives for the whole process.
Catalogue& Assets();

}  // namespace content
