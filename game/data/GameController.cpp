/*
 * Keeps one surviving instance, whose player record is loaded through SaveSystem on creation and
 * written back when SavePlayerData is called.
 */
#include "game/data/GameController.h"

#include "engine/core/Log.h"
#include "game/data/SaveSystem.h"
#include "game/data/Singleton.h"

namespace game {

GameController* GameController::Instance() { return Singleton<GameController>::Get(); }

void GameController::OnCreate() {
  if (!HighScoreVariable) engine::Log::Warning("HighScoreVariable not assigned", this);
  // A later copy fails the claim and stops here, before reading the save.
  if (!Singleton<GameController>::Claim(*this, SingletonRule::KeepFirst)) return;
  LoadPlayerData();
}

void GameController::LoadPlayerData() {
  if (auto loaded = SaveSystem::LoadPlayerData()) {
    playerData = std::move(*loaded);
    engine::Log::Info("Player Data loaded!");
  } else {
    // A failed load replaces the whole record, so nothing from an earlier load remains.
    playerData = PlayerData{};
    engine::Log::Info("Player Data NOT loaded!");
  }
}

void GameController::SavePlayerData() {
  if (SaveSystem::SavePlayerData(playerData)) engine::Log::Info("Player Data Saved! (GameController)");
}

}  // namespace game
