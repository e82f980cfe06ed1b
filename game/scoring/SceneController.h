#pragma once
// SceneController: the score of one hand-made level. On creation it loads the level's best into
// the highscore variable and clears the score and the dead flag; content-wired events add to the
// score; at the end of the run a strictly better score becomes the level's best and is saved at
// once. A level score is a fraction of the level's goal: 1 is the whole goal.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/LevelContainerSO.h"

namespace game {

class SceneController : public engine::Component {
 public:
  /// The catalogue; its currentLevel is the level being played (content-set).
  engine::Ref<LevelContainerSO> LevelContainer;
  /// The run's score (content-set).
  engine::Ref<FloatVariable> currentScore;
  /// The current level's best; must be the game loader's HighScoreVariable, which saving reads.
  engine::Ref<FloatVariable> CurrentHighScore;
  /// The character's dead flag (content-set).
  engine::Ref<BoolVariable> isDeadVariable;
  /// Saves the player record (content-set).
  engine::Ref<GameLoaderSO> gameLoader;
  /// Raised after a new best has been stored and saved (content-wired).
  engine::WiredEvent<> OnNewHighscore;
  /// The object named "Collectables", looked up on creation (any content value is replaced).
  engine::Ref<engine::GameObject> Collectables;

  /// Reports missing references, loads the level's best, clears score and dead flag, and counts
  /// the direct children of "Collectables" into the level's collectables.
  void OnCreate() override;
  /// Stores and saves the score when strictly above the best, then raises OnNewHighscore;
  /// otherwise does nothing. Content-wired to the events that end a run.
  void CheckForHighscore();
  /// currentScore += value: no clamp, no dead check; a negative value lowers it. Content-wired.
  void AddToScore(float value);

 private:
  void ProcessNewHighscore();
  LevelSO* CurrentLevel() const;
};

}  // namespace game
