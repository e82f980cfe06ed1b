#pragma once
// SceneControllerInfinite: the score of the endless mode, in points. Like the level controller,
// but the best lives in the endless level asset, every best goes to the online leaderboard, and a
// run of more than 100 points without a new best hands the stored best over again. It also keeps
// the rename cooldown: a name change reported by the name prompt starts it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/LevelSO.h"
#include "game/online/LeaderboardBase.h"

namespace game {

class SceneControllerInfinite : public engine::Component {
 public:
  /// The controller created last; reads as null once it is destroyed.
  static inline engine::Ref<SceneControllerInfinite> Instance;

  /// The endless level; must be the game loader's EndlessLevel (content-set).
  engine::Ref<LevelSO> Level;
  /// The run's score, points (content-set).
  engine::Ref<FloatVariable> currentScore;
  /// The endless best; must be the game loader's EndlessHighScoreVariable, which saving reads.
  engine::Ref<FloatVariable> CurrentHighScore;
  /// The character's dead flag (content-set).
  engine::Ref<BoolVariable> isDeadVariable;
  /// Saves the player record and keeps the rename cooldown (content-set).
  engine::Ref<GameLoaderSO> gameLoader;
  /// The scene's online leaderboard (content-set).
  engine::Ref<LeaderboardBase> leaderboard;
  /// Raised after a new best has been stored, saved and handed to the leaderboard (content-wired).
  engine::WiredEvent<> OnNewHighscore;

  /// Becomes Instance, reports missing references, loads the endless best, clears score and
  /// dead flag, and starts listening for name changes.
  void OnCreate() override;
  /// Stops listening for name changes.
  void OnDestroy() override;
  /// A strictly better score is stored, saved and submitted, then OnNewHighscore is raised; else
  /// a run above 100 points submits the stored best again. Content-wired to the end of a run.
  void CheckForHighscore();
  /// currentScore += value, no clamp. Content-wired.
  void AddToScore(float value);
  /// Whether the rename cooldown is over (false without a game loader).
  bool CanChangeName() const;

  /// A run must score more than this to submit the stored best again.
  static constexpr float RESUBMIT_ABOVE = 100;

 private:
  void OnNameChangedHandler();
  void ProcessNewHighscore();
  void Submit(float score);

  engine::Subscription<> nameChanged_;
};

}  // namespace game
