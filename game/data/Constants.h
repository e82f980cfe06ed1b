#pragma once
// Constants: the save file's name and the fixed values the start-up migrations and the rename
// cooldown compare against.
#include <string_view>

namespace game {

struct Constants {
  /// Name of the save file in the data folder.
  static constexpr std::string_view PLAYER_DATA_FILE = "playerData.gl";
  /// The player data is wiped once when the record's resetPlayerDataDoneOnVersion is lower.
  static constexpr std::string_view resetPlayerDataOnVersion = "0.4.6";
  /// The shops are reset once when the record's resetShopsDoneOnVersion is lower.
  static constexpr std::string_view resetShopsOnVersion = "0.5.3";
  /// The name cooldown is cleared once when the record's resetNameCooldownOnVersion is lower.
  static constexpr std::string_view resetNameCooldownOnVersion = "0.5.8";
  /// Days between two changes of the player's name.
  static constexpr double daysToRename = 90.0;
  /// Library name our classes carry in the save file (any name is read back).
  static constexpr std::string_view SAVE_LIBRARY = "Ragwing, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

}  // namespace game
