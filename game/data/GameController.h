#pragma once
// GameController: a simpler singleton that loads a player record of its own; nothing else in the
// game reads that record.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/FloatVariable.h"
#include "game/data/PlayerData.h"

namespace game {

class GameController : public engine::Component {
 public:
  /// Content-set; only tested for presence.
  engine::Ref<FloatVariable> HighScoreVariable;

  /// The surviving instance, or nullptr.
  static GameController* Instance();

  /// Warns when HighScoreVariable is unset; the first instance survives scene loads and loads its
  /// record, a later one destroys its own object.
  void OnCreate() override;
  /// Loads its own record ("Player Data loaded!") or makes a fresh one ("Player Data NOT loaded!").
  void LoadPlayerData();
  /// Writes its record and, when it was written, logs "Player Data Saved! (GameController)".
  void SavePlayerData();
  /// Does nothing.
  void ResetPrefs() {}

  const PlayerData& Record() const { return playerData; }

 private:
  PlayerData playerData;
};

}  // namespace game
