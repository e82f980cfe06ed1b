#pragma once
// PlayerData: the saved player record. Its members, in this order, are the members of the save
// file's class record; the file is one binary object stream of this record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/data/Constants.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/localisation/LocalisationSystem.h"

namespace game {

/// JSON with members in insertion order and floats kept as 32-bit floats (shortest text).
using PlayerDataJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                            std::uint64_t, float>;

struct PlayerData {
  /// The largest save file read, bytes; Serialize never makes a larger one.
  static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;

  /// Best result of each hand-made level by catalogue index; nullopt when absent from the file.
  std::optional<std::vector<float>> Highscores = std::vector<float>{};
  ControlTypeControllerSO::ControlType ControlType = ControlTypeControllerSO::ControlType::JoystickLeft;
  bool invertVerticalAxis = false;
  /// Application version of the last wipe / shop reset / cooldown reset; nullopt = absent (lowest).
  std::optional<std::string> resetPlayerDataDoneOnVersion = "0.0.0";
  std::optional<std::string> resetShopsDoneOnVersion = "0.0.0";
  std::optional<std::string> resetNameCooldownOnVersion = "0.0.0";
  /// Display language at the last save; never read back.
  LocalisationSystem::Language Language = LocalisationSystem::Language::English;
  bool firstLoad = true;
  /// For each shop by position, the equipped item; nullopt until the shop bookkeeping makes it.
  std::optional<std::vector<std::int32_t>> equippedStoreItems;
  /// For each shop by position, one owned flag per item; nullopt until the shop bookkeeping makes it.
  std::optional<std::vector<std::vector<bool>>> ownedStoreItems;
  std::int32_t Money = 0;
  float EndlessHighscore = 0;
  /// The earliest moment the player may rename again (local time).
  engine::DateTime NameChanged;

  /// The record as a binary object stream, laid out as the .NET serializer lays it out; our
  /// classes carry `library` as their library name. Throws engine::nrbf::NrbfError for a record
  /// that Deserialize would refuse (more than MAX_BYTES, or beyond the reader's limits), so no
  /// save file is ever written that cannot be read back.
  std::string Serialize(std::string_view library = Constants::SAVE_LIBRARY) const;
  /// Reads a record from a stream whose root is a "PlayerData" class of any library. Members are
  /// matched by name: a member the stream lacks (an older version's record) reads as empty
  /// (null lists and strings, zeros), members it has beyond ours are ignored. Throws
  /// engine::nrbf::NrbfError when the bytes are no such stream or a member has the wrong type.
  static PlayerData Deserialize(std::string_view bytes);

  /// One key per member in member order: lists as arrays or null, enums as integers, floats as
  /// numbers (non-finite ones as "NaN", "Infinity", "-Infinity"), NameChanged as {"ticks", "kind"}.
  PlayerDataJson ToJson() const;
  /// The record from such JSON; every member must be there. Throws std::invalid_argument naming the
  /// member that is missing or has the wrong type.
  static PlayerData FromJson(const PlayerDataJson& json);

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace game
