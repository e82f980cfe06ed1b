/*
 * Keeps the current level's best in two places, the level and the CurrentHighScore variable, and
 * moves it between them. OnCreate copies it from the level into the variable, and a new best is
 * written to both before the save. The level is looked up through the catalogue on each use rather
 * than cached.
 */
#include "game/scoring/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/scoring/ModeRun.h"

namespace game {

LevelSO* SceneController::CurrentLevel() const {
  return LevelContainer ? LevelContainer->currentLevel.get() : nullptr;
}

void SceneController::OnCreate() {
  ModeRun::WarnIfMissing(LevelContainer, "levelContainer not assigned", this);
  ModeRun::WarnIfMissing(CurrentHighScore, "HighScore not assigned.", this);
  ModeRun::WarnIfMissing(currentScore, "currentScore not assigned.", this);
  ModeRun::WarnIfMissing(isDeadVariable, "isDeadVariable not assigned.", this);
  // Without it a new best would be shown but never reach the save file.
  ModeRun::WarnIfMissing(gameLoader, "gameLoader not assigned.", this);
  LevelSO* level = CurrentLevel();
  if (LevelContainer && !level) engine::Log::Warning("levelContainer has no currentLevel", this);

  ModeRun::Start(level ? &level->highscore : nullptr, CurrentHighScore, currentScore, isDeadVariable);

  engine::GameObject* group = engine::Engine::Current().Scenes().Find("Collectables");
  Collectables = group;
  // Without the group the level keeps its earlier count.
  if (group && level) level->collectables = static_cast<std::int32_t>(group->transform().ChildCount());
}

void SceneController::CheckForHighscore() {
  // Without a level there is no stored best to beat and nowhere to keep a new one.
  if (!CurrentLevel() || !ModeRun::IsNewBest(CurrentHighScore, currentScore)) return;
  // Afterwards the score equals the best, so a repeated call neither saves nor raises the event
  // again unless the score has risen further.
  ProcessNewHighscore();
  OnNewHighscore.Invoke();
}

void SceneController::AddToScore(float value) { ModeRun::Add(currentScore, value); }

// Dereferences without checks: CheckForHighscore has already established that the level and both
// variables are set.
void SceneController::ProcessNewHighscore() {
  CurrentHighScore->SetValue(currentScore->Value());
  CurrentLevel()->highscore = CurrentHighScore->Value();
  if (gameLoader) gameLoader->SavePlayerData();
}

}  // namespace game
