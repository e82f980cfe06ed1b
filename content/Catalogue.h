#pragma once
// The asset catalogue: every shared data asset of the game, created once with its values and
// handed to every field that must share it.
#include "content/AssetList.h"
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

  Listed<game::GameEvent> currentScoreChanged{all, "CurrentScoreChanged"};
  Listed<game::GameEvent> levelHighScoreChanged{all, "LevelHighScoreChanged"};
  Listed<game::GameEvent> endlessHighScoreChanged{all, "EndlessHighScoreChanged"};
  Listed<game::GameEvent> totalStarsChanged{all, "TotalStarsChanged"};
  Listed<game::GameEvent> moneyChanged{all, "MoneyChanged"};
  Listed<game::GameEvent> playerDied{all, "PlayerDied"};

  Listed<game::ControlTypeControllerSO> controlSettings{all, "ControlTypeControllerSO"};

  // Hand-made levels, each named like its scene; placeholders until the levels themselves exist.
  Listed<game::LevelSO> level1{all, "Level1"};
  Listed<game::LevelSO> level2{all, "Level2"};
  Listed<game::LevelSO> level3{all, "Level3"};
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

/// The catalogue, created and filled on first use; lives for the whole process.
Catalogue& Assets();

}  // namespace content
