#include "game/scoring/SceneControllerInfinite.h"

#include "engine/core/Log.h"
#include "game/online/NameChanged.h"
#include "game/scoring/ModeRun.h"
#include "game/scoring/ScoreNumbers.h"

namespace game {

void SceneControllerInfinite::OnCreate() {
  Instance = this;
  ModeRun::WarnIfMissing(Level, "Level not assigned", this);
  ModeRun::WarnIfMissing(CurrentHighScore, "HighScore not assigned.", this);
  ModeRun::WarnIfMissing(currentScore, "currentScore not assigned.", this);
  ModeRun::WarnIfMissing(isDeadVariable, "isDeadVariable not assigned.", this);
  ModeRun::WarnIfMissing(leaderboard, "leaderboard not assigned.", this);
  // Without it a new best would be shown but never reach the save file.
  ModeRun::WarnIfMissing(gameLoader, "gameLoader not assigned.", this);

  ModeRun::Start(Level ? &Level->highscore : nullptr, CurrentHighScore, currentScore, isDeadVariable);
  nameChanged_ = engine::Subscription<>(nameChangedNotification, [this] { OnNameChangedHandler(); });
}

void SceneControllerInfinite::OnDestroy() { nameChanged_.Reset(); }

void SceneControllerInfinite::CheckForHighscore() {
  if (ModeRun::IsNewBest(CurrentHighScore, currentScore)) {
    engine::Log::Info("New Highscore", this);
    ProcessNewHighscore();
    OnNewHighscore.Invoke();
  } else if (currentScore && CurrentHighScore && currentScore->Value() > RESUBMIT_ABOVE) {
    // The stored best, not this run's score: the board may not have it yet.
    Submit(CurrentHighScore->Value());
  }
}

void SceneControllerInfinite::AddToScore(float value) { ModeRun::Add(currentScore, value); }

bool SceneControllerInfinite::CanChangeName() const { return gameLoader && gameLoader->CanChangeName(); }

void SceneControllerInfinite::OnNameChangedHandler() {
  if (gameLoader) gameLoader->SaveNameChanged();
}

void SceneControllerInfinite::ProcessNewHighscore() {
  CurrentHighScore->SetValue(currentScore->Value());
  if (Level) Level->highscore = CurrentHighScore->Value();
  if (gameLoader) gameLoader->SavePlayerData();
  // Any new best is handed over, however small.
  Submit(CurrentHighScore->Value());
}

void SceneControllerInfinite::Submit(float score) {
  if (LeaderboardBase* board = leaderboard.get()) {
    // Not awaited: dropping the task leaves it to the engine; its answer stays with the board.
    engine::Task<> submission = board->SubmitScore(ScoreNumbers::TruncateToInt(score));
  }
}

}  // namespace game
