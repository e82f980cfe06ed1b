#include "game/data/SaveSystem.h"

#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfGraph.h"

namespace game {

std::filesystem::path SaveSystem::Path() {
  // In full: a data folder given relative to where the game started still names one place in logs.
  const std::filesystem::path folder = std::filesystem::absolute(engine::Files::DataFolder()).lexically_normal();
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text + std::string(Constants::PLAYER_DATA_FILE);
}

void SaveSystem::SavePlayerData(const PlayerData& playerData) {
  engine::Files::WriteAtomic(Path(), playerData.Serialize());
  engine::Log::Info("Player Data Saved!");
}

std::optional<PlayerData> SaveSystem::LoadPlayerData() {
  const std::filesystem::path path = Path();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine::Log::Warning("File not found when loading Player Data from " + path.string());
    return std::nullopt;
  }
  std::string reason;
  if (auto bytes = engine::Files::ReadAll(path)) {
    try {
      return PlayerData::Deserialize(*bytes);
    } catch (const engine::nrbf::NrbfError& e) {
      reason = e.what();
    }
  } else {
    reason = "the file cannot be read";
  }
  // Keep the player's old data: the fresh record's saves must not land on top of it.
  std::filesystem::path aside = engine::Files::MoveAside(path);
  if (aside.empty())
    throw std::runtime_error("Player Data in " + path.string() + " is unreadable (" + reason + ") and cannot be moved aside");
  engine::Log::Warning("Player Data in " + path.string() + " is unreadable (" + reason + "); moved it to " + aside.string() +
                       " and starting with fresh data");
  return std::nullopt;
}

}  // namespace game
