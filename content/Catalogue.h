#pragma once
// The asset catalogue: every shared data asset of the game, created once with its values and
// handed to every field that must share it.
#include <deque>
#include <vector>

#include "content/AssetList.h"
#include "content/levels/LevelFolder.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameEvent.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"
#include "game/data/ShopSO.h"
#include "game/player/RunLog.h"

namespace content {

struct Catalogue {
  /// Every asset below, listed as it is made (declared first, so it exists before them).
  AssetList all;

  // Shared values. Each change event lets displays refresh without polling.
  Listed<game::FloatVariable> currentScore{all, "CurrentScore"};
  Listed<game::FloatVariable> levelHighScore{all, "LevelHighScore"};
  Listed<game::FloatVariable> endlessHighScore{all, "EndlessHighScore"};
  Listed<game::IntVariable> totalStars{all, "TotalStars"};
  Listed<game::IntVariable> money{all, "Money"};
  Listed<game::BoolVariable> isDead{all, "IsDead"};
  Listed<game::BoolVariable> isFlying{all, "IsFlying"};
  Listed<game::BoolVariable> flightHintLearnt{all, "FlightHintLearnt"};  ///< the player has steered once
  Listed<game::BoolVariable> autopilot{all, "Autopilot"};  ///< the feedback steerer flies (--autopilot)

  Listed<game::GameEvent> currentScoreChanged{all, "CurrentScoreChanged"};
  Listed<game::GameEvent> levelHighScoreChanged{all, "LevelHighScoreChanged"};
  Listed<game::GameEvent> endlessHighScoreChanged{all, "EndlessHighScoreChanged"};
  Listed<game::GameEvent> totalStarsChanged{all, "TotalStarsChanged"};
  Listed<game::GameEvent> moneyChanged{all, "MoneyChanged"};
  Listed<game::GameEvent> playerDied{all, "PlayerDied"};
  // The end of a play mode's run: RunOver when its result is settled and shown, LevelComplete when
  // a level's goal ended it, NewHighscore when it set a new best.
  Listed<game::GameEvent> runOver{all, "RunOver"};
  Listed<game::GameEvent> levelComplete{all, "LevelComplete"};
  Listed<game::GameEvent> newHighscore{all, "NewHighscore"};
  /// Coins the last run earned.
  Listed<game::IntVariable> runCoins{all, "RunCoins"};

  Listed<game::ControlTypeControllerSO> controlSettings{all, "ControlTypeControllerSO"};

  // Hand-made levels, one per level file (assets/levels) in play order, each named like its file
  // and its scene. A file that cannot be read keeps its place, locked, so the levels after it
  // keep their saved results.
  std::deque<Listed<game::LevelSO>> levels;
  /// What each level's file holds, by the same index as `levels`.
  std::vector<LevelEntry> levelFiles;
  Listed<game::LevelContainerSO> levelContainer{all, "LevelContainer"};
  Listed<game::LevelSO> endlessLevel{all, "EndlessLevel"};

  // Shops; item 0 of each is what a new player has equipped.
  Listed<game::ShopSO> smokeShop{all, "SmokeShop"};
  Listed<game::GameEvent> smokeShopUpdated{all, "SmokeShopUpdated"};

  // The one surface of the ground and of the character's parts: firm grip, almost no bounce.
  Listed<engine::PhysicsMaterial> surface{all, "Surface",
                                          engine::PhysicsMaterialDef{.friction = 0.6f, .bounciness = 0.05f}};

  // The session's runs, for --report.
  Listed<game::RunLog> runLog{all, "RunLog"};

  // Loads the save file into the assets above and collects them back.
  Listed<game::GameLoaderSO> gameLoader{all, "GameLoader"};
};

/// Makes one level asset per file, in order (index = place), into `levels` and the level
/// container. A file that cannot be read, or whose name is another scene's, is logged as an error
/// and keeps its place, locked for good; a first level that needs stars, or one that needs fewer
/// than the level before it, is warned about.
void AddLevels(Catalogue& c, std::vector<LevelEntry> files);

/// The catalogue, created and filled on first use; lives for the whole process.
Catalogue& Assets();

}  // namespace content
