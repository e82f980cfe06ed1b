#include "game/data/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/SaveSystem.h"

namespace game {
namespace {

engine::Ref<GameController>& InstanceRef() {
  static engine::Ref<GameController> instance;
  return instance;
}

}  // namespace

GameController* GameController::Instance() { return InstanceRef().get(); }

void GameController::OnCreate() {
  if (!HighScoreVariable) engine::Log::Warning("HighScoreVariable not assigned", this);
  if (GameController* other = Instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  InstanceRef() = this;
  engine::KeepAcrossScenes(gameObject());
  LoadPlayerData();
}

void GameController::LoadPlayerData() {
  if (auto loaded = SaveSystem::LoadPlayerData()) {
    playerData = std::move(*loaded);
    engine::Log::Info("Player Data loaded!");
  } else {
    playerData = PlayerData{};
    engine::Log::Info("Player Data NOT loaded!");
  }
}

void GameController::SavePlayerData() {
  SaveSystem::SavePlayerData(playerData);
  engine::Log::Info("Player Data Saved! (GameController)");
}

}  // namespace game
