#pragma once
// SaveSystem: reads and writes the save file whole.
#include <filesystem>
#include <optional>

#include "game/data/PlayerData.h"

namespace game {

class SaveSystem {
 public:
  /// The data folder as a full path, "/", then Constants::PLAYER_DATA_FILE.
  static std::filesystem::path Path();
  /// Writes the record through a temporary file that replaces the old one only once it is
  /// complete on disk, then logs "Player Data Saved!". Throws when the file cannot be written
  /// (the old file is then left as it was).
  static void SavePlayerData(const PlayerData& playerData);
  /// The record in the save file. Nothing when there is no file (after a warning), or when the
  /// file holds no readable record: that file is first moved aside ("playerData.gl.damaged",
  /// numbered when taken) with a warning naming both paths, so later saves cannot overwrite it.
  /// Throws when such a file can be neither read nor moved aside.
  static std::optional<PlayerData> LoadPlayerData();
};

}  // namespace game
