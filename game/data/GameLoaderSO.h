#pragma once
// GameLoaderSO: where the saved player record meets the run-time assets. Loading copies the record
// into the shared assets; saving collects them back and writes the file. It also keeps the stars,
// the shop bookkeeping, the start-up migrations and the rename cooldown.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DataAsset.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"
#include "game/data/PlayerData.h"
#include "game/data/ShopSO.h"
#include "game/localisation/LocalisationSystem.h"

namespace game {

class GameLoaderSO : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  // Content-set references; all must be set (a missing one is warned about once, "<field> not
  // assigned", and what needs it is skipped).
  /// Highscore of the level being played (shared with the level mode controller).
  engine::Ref<FloatVariable> HighScoreVariable;
  /// Highscore of the endless mode (shared with the endless mode controller and leaderboard).
  engine::Ref<FloatVariable> EndlessHighScoreVariable;
  engine::Ref<LevelContainerSO> LevelContainer;
  /// The endless mode's level; only its highscore is used.
  engine::Ref<LevelSO> EndlessLevel;
  engine::Ref<ControlTypeControllerSO> InputController;
  /// Sum of stars over the catalogue's levels.
  engine::Ref<IntVariable> TotalStars;
  /// The shops; a shop's position here is its index in the record's shop lists.
  std::vector<engine::Ref<ShopSO>> shops;
  engine::Ref<IntVariable> moneyVariable;

  /// The current local date and time; empty means the device clock (tests set a fixed one).
  std::function<engine::DateTime()> clock;

  /// Logs "GameLoader: Awake()".
  void OnCreate() override;

  /// Loads the record (or makes a fresh one) and copies it into the assets.
  void LoadPlayerData();
  /// Collects the assets into the record (the current level's result first) and writes the file
  /// (when it can: a save that cannot be written leaves the game playing on the record in memory).
  void SavePlayerData();
  /// The start-up migrations: player data wipe, shop reset, name cooldown reset, in that order,
  /// each when the record's version field is lower than its constant, each followed by a save.
  void ResetPrefs();
  /// Copies level results into the catalogue and recounts TotalStars from 0.
  void LoadHighscores(const std::optional<std::vector<float>>& highscores);
  /// Stores one level result (an integer, so 0 or 3 stars) and writes the record as it is.
  void SaveHighscore(int index, int value);
  /// Adds every saved level's stars to TotalStars (without clearing it first).
  void UpdateTotalStars();
  /// True when the rename cooldown is over.
  bool CanChangeName() const;
  /// Starts the rename cooldown (now + Constants::daysToRename) and writes the record as it is.
  void SaveNameChanged();
  /// Does nothing: the next SavePlayerData collects the invert flag.
  void SaveInvertVerticalAxis() {}

  /// Stars of one result: 3 from 1.0, 2 from 0.5, 1 from 0.2, else 0 (NaN gives 0).
  static int HighscoreToStars(float highscore);
  /// Game language of a device language: Basque, Catalan, Spanish give Spanish; all else English.
  static LocalisationSystem::Language ToGameLanguage(engine::SystemLanguage language);
  /// True when `stored` is lower than `target`: compared as text byte by byte (the dot sorts
  /// before digits, a prefix first); an absent version is lower than every version.
  static bool IsLowerVersion(const std::optional<std::string>& stored, std::string_view target);

  /// The record in memory (read-only; tests and tools).
  const PlayerData& Record() const { return playerData; }

 private:
  void ApplyPlayerData();
  void UpdateShops(bool save);
  void CreateShopData();
  void ResetShops();
  LocalisationSystem::Language GetSystemLanguage() const;
  engine::DateTime Now() const;
  void AddStars(int delta);
  template <class T>
  T* Need(const engine::Ref<T>& ref, std::string_view field);

  PlayerData playerData;
  std::set<std::string, std::less<>> warned_;  // fields already reported missing
};

}  // namespace game
