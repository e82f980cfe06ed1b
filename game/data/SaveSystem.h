#pragma once
// SaveSystem: reads and writes the save file whole.
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/PlayerData.h"

namespace game {

class SaveSystem {
 public:
  /// The data folder as a full path, "/", then Constants::PLAYER_DATA_FILE.
  static std::filesystem::path Path();
  /// Writes the record through a temporary file that replaces the old one only once it is
  /// complete on disk, logs "Player Data Saved!" and returns true. Returns false without writing
  /// while Problem() says the file must not or cannot be written. A write that fails leaves the
  /// old file as it was and is logged as an error naming the data folder and the system's reason
  /// (once, until the reason changes); the game plays on and later saves try again.
  static bool SavePlayerData(const PlayerData& playerData);
  /// The record in the save file. Nothing when there is no file (after a warning), or when the
  /// file holds no readable record: that file is first moved aside ("playerData.gl.damaged",
  /// numbered when taken) with a warning naming both paths, so later saves cannot overwrite it.
  /// Files larger than PlayerData::MAX_BYTES and anything but a regular file count as holding
  /// none, and are never read. A file the system will not let us read (permission denied), or a
  /// bad one that cannot be moved aside, is left where it is with an error line that says why,
  /// and is not written over for the rest of the run.
  static std::optional<PlayerData> LoadPlayerData();
  /// Why progress is not being saved: the data folder takes no files, the save file is kept
  /// unread, or the last save failed. Empty while saves work.
  static std::string Problem();
};

}  // namespace game
