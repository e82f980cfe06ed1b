#include "game/data/GameLoaderSO.h"

#include "engine/core/Log.h"
#include "game/data/SaveSystem.h"

namespace game {

// Content must set every reference; a missing one is a content mistake, reported once by its field
// and skipped wherever it is needed.
template <class T>
T* GameLoaderSO::Need(const engine::Ref<T>& ref, std::string_view field) {
  T* p = ref.get();
  if (!p && warned_.emplace(field).second) engine::Log::Warning(std::string(field) + " not assigned", this);
  return p;
}

namespace {

std::string ShopField(std::size_t s) { return "shops[" + std::to_string(s) + "]"; }

}  // namespace

void GameLoaderSO::OnCreate() { engine::Log::Info("GameLoader: Awake()"); }

int GameLoaderSO::HighscoreToStars(float highscore) {
  if (highscore >= 1.0f) return 3;
  if (highscore >= 0.5f) return 2;
  if (highscore >= 0.2f) return 1;
  return 0;
}

LocalisationSystem::Language GameLoaderSO::ToGameLanguage(engine::SystemLanguage language) {
  switch (language) {
    case engine::SystemLanguage::Basque:
    case engine::SystemLanguage::Catalan:
    case engine::SystemLanguage::Spanish:
      return LocalisationSystem::Language::Spanish;
    default:
      return LocalisationSystem::Language::English;
  }
}

bool GameLoaderSO::IsLowerVersion(const std::optional<std::string>& stored, std::string_view target) {
  if (!stored) return true;
  return std::string_view(*stored).compare(target) < 0;
}

LocalisationSystem::Language GameLoaderSO::GetSystemLanguage() const {
  return ToGameLanguage(engine::Application::GetSystemLanguage());
}

engine::DateTime GameLoaderSO::Now() const { return clock ? clock() : engine::Application::Now(); }

void GameLoaderSO::AddStars(int delta) {
  if (auto* stars = Need(TotalStars, "TotalStars")) stars->SetValue(stars->Value() + delta);
}

void GameLoaderSO::LoadPlayerData() {
  if (auto loaded = SaveSystem::LoadPlayerData()) {
    playerData = std::move(*loaded);
    engine::Log::Info("PlayerData Loaded!");
  } else {
    playerData = PlayerData{};
    engine::Log::Info("PlayerData Created!");
  }
  ApplyPlayerData();
}

void GameLoaderSO::ApplyPlayerData() {
  LoadHighscores(playerData.Highscores);
  if (auto* endless = Need(EndlessLevel, "EndlessLevel")) endless->highscore = playerData.EndlessHighscore;
  if (auto* endlessBest = Need(EndlessHighScoreVariable, "EndlessHighScoreVariable"))
    endlessBest->SetValue(playerData.EndlessHighscore);
  if (auto* input = Need(InputController, "InputController")) {
    input->CurrentControlType = playerData.ControlType;
    input->invertVertical = playerData.invertVerticalAxis;
  }
  // Chosen from the device at every start; the record's Language is never read back.
  LocalisationSystem::language = GetSystemLanguage();
  UpdateShops(false);
  if (auto* money = Need(moneyVariable, "moneyVariable")) money->SetValue(playerData.Money);
  if (auto* container = Need(LevelContainer, "LevelContainer")) container->currentLevel = nullptr;
}

void GameLoaderSO::LoadHighscores(const std::optional<std::vector<float>>& highscores) {
  auto* stars = Need(TotalStars, "TotalStars");
  auto* container = Need(LevelContainer, "LevelContainer");
  if (!stars || !container) return;
  stars->SetValue(0);
  for (std::size_t i = 0; i < container->levels.size(); ++i) {
    LevelSO* level = Need(container->levels[i], "LevelContainer.levels[" + std::to_string(i) + "]");
    if (!level) continue;
    if (highscores && i < highscores->size()) {
      level->highscore = (*highscores)[i];
      stars->SetValue(stars->Value() + HighscoreToStars((*highscores)[i]));
    } else {
      level->highscore = 0;
    }
  }
}

void GameLoaderSO::SavePlayerData() {
  auto* container = Need(LevelContainer, "LevelContainer");
  if (LevelSO* current = container ? container->currentLevel.get() : nullptr) {
    auto* best = Need(HighScoreVariable, "HighScoreVariable");
    if (best && current->index >= 0) {
      auto i = static_cast<std::size_t>(current->index);
      float now = best->Value();
      float old = 0;
      // A record from a file may lack the list; it is the one place results live, so make it.
      if (!playerData.Highscores) playerData.Highscores.emplace();
      auto& list = *playerData.Highscores;
      if (i < list.size()) {
        old = list[i];
        list[i] = now;
      } else {
        list.resize(i, 0.0f);
        list.push_back(now);
      }
      AddStars(HighscoreToStars(now) - HighscoreToStars(old));
    }
  }
  if (auto* endlessBest = Need(EndlessHighScoreVariable, "EndlessHighScoreVariable"))
    playerData.EndlessHighscore = endlessBest->Value();
  if (auto* input = Need(InputController, "InputController")) {
    playerData.ControlType = input->CurrentControlType;
    playerData.invertVerticalAxis = input->invertVertical;
  }
  playerData.Language = LocalisationSystem::language;
  UpdateShops(true);
  if (auto* money = Need(moneyVariable, "moneyVariable")) playerData.Money = money->Value();
  SaveSystem::SavePlayerData(playerData);
}

void GameLoaderSO::SaveHighscore(int index, int value) {
  if (index < 0) return;
  auto i = static_cast<std::size_t>(index);
  if (!playerData.Highscores) playerData.Highscores.emplace();
  auto& list = *playerData.Highscores;
  // Callers store results of levels that already have one; a missing slot is filled with zeros
  // rather than failing, so the result is not lost.
  if (i >= list.size()) list.resize(i + 1, 0.0f);
  float old = list[i];
  list[i] = static_cast<float>(value);
  if (SaveSystem::SavePlayerData(playerData)) engine::Log::Info("Player Data Saved!");
  AddStars(HighscoreToStars(static_cast<float>(value)) - HighscoreToStars(old));
}

void GameLoaderSO::UpdateTotalStars() {
  auto* container = Need(LevelContainer, "LevelContainer");
  if (!container || !playerData.Highscores) return;
  const auto& list = *playerData.Highscores;
  for (std::size_t i = 0; i < container->levels.size() && i < list.size(); ++i) AddStars(HighscoreToStars(list[i]));
}

void GameLoaderSO::UpdateShops(bool save) {
  if (!playerData.equippedStoreItems || !playerData.ownedStoreItems) CreateShopData();
  auto& equipped = *playerData.equippedStoreItems;
  auto& owned = *playerData.ownedStoreItems;
  for (std::size_t s = 0; s < shops.size(); ++s) {
    ShopSO* shop = Need(shops[s], ShopField(s));
    // A missing shop keeps its place in both lists, so every shop after it stays on its own entries.
    if (s >= equipped.size()) {
      equipped.push_back(shop ? shop->equippedItem : 0);
    } else if (shop && save) {
      equipped[s] = shop->equippedItem;
    } else if (shop) {
      shop->equippedItem = equipped[s];
    }
    while (s >= owned.size()) owned.emplace_back();
    if (!shop) continue;
    auto& flags = owned[s];
    for (std::size_t i = 0; i < shop->items.size(); ++i) {
      if (i >= flags.size()) {
        flags.push_back(shop->items[i].owned);
      } else if (save) {
        flags[i] = shop->items[i].owned;
      } else {
        shop->items[i].owned = flags[i];
      }
    }
  }
}

void GameLoaderSO::CreateShopData() {
  playerData.equippedStoreItems.emplace();
  playerData.ownedStoreItems.emplace();
  for (const auto& ref : shops) {
    playerData.equippedStoreItems->push_back(0);
    const ShopSO* shop = ref.get();
    playerData.ownedStoreItems->emplace_back(shop ? shop->items.size() : 0, true);
  }
  playerData.Money = 0;
}

void GameLoaderSO::ResetShops() {
  if (!playerData.ownedStoreItems) playerData.ownedStoreItems.emplace();
  auto& owned = *playerData.ownedStoreItems;
  for (std::size_t s = 0; s < shops.size(); ++s) {
    // Rebuilt from the shops by the next save.
    playerData.equippedStoreItems.emplace();
    ShopSO* shop = Need(shops[s], ShopField(s));
    if (!shop) continue;
    shop->equippedItem = 0;
    while (s >= owned.size()) owned.emplace_back();
    auto& flags = owned[s];
    for (std::size_t i = 0; i < shop->items.size(); ++i) {
      // The item's flag is what the next save collects, so it is set either way: only item 0
      // stays owned.
      shop->items[i].owned = i == 0;
      if (i >= flags.size()) flags.push_back(i == 0);
    }
  }
}

void GameLoaderSO::ResetPrefs() {
  const std::string version = engine::Application::Version();
  if (IsLowerVersion(playerData.resetPlayerDataDoneOnVersion, Constants::resetPlayerDataOnVersion)) {
    // The old file is not deleted first: the save below replaces it with the fresh record in one
    // rename, so a crash before that leaves the old record (wiped again at the next start), never
    // no save file at all.
    engine::Log::Info("PlayerData has been deleted!");
    playerData = PlayerData{};
    engine::Log::Info("PlayerData Created!");
    ApplyPlayerData();
    playerData.resetPlayerDataDoneOnVersion = version;
    SavePlayerData();
  }
  if (IsLowerVersion(playerData.resetShopsDoneOnVersion, Constants::resetShopsOnVersion)) {
    ResetShops();
    if (auto* money = Need(moneyVariable, "moneyVariable")) money->SetValue(0);
    playerData.resetShopsDoneOnVersion = version;
    engine::Log::Info("Shops data has been reset!");
    SavePlayerData();
  }
  if (IsLowerVersion(playerData.resetNameCooldownOnVersion, Constants::resetNameCooldownOnVersion)) {
    playerData.NameChanged = Now().AddYears(-10);
    playerData.resetNameCooldownOnVersion = version;
    engine::Log::Info("NameCooldown has been reset!");
    SavePlayerData();
  }
}

bool GameLoaderSO::CanChangeName() const { return playerData.NameChanged < Now(); }

void GameLoaderSO::SaveNameChanged() {
  playerData.NameChanged = Now().AddDays(Constants::daysToRename);
  SaveSystem::SavePlayerData(playerData);
}

}  // namespace game
