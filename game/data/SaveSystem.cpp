#include "game/data/SaveSystem.h"

#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfGraph.h"

namespace game {
namespace {

// What this run knows of one save file; another data folder (a test's) starts clean.
struct SaveState {
  std::string folder;  // the data folder as given, to see a change cheaply (asked every frame)
  std::filesystem::path path;
  bool keepFile = false;  // it could not be read or moved aside: never written over
  std::string keepReason;
  std::string failure;  // why the last save failed; empty after a good one
};

SaveState& State() {
  static SaveState state;
  const std::string& folder = engine::Files::DataFolder().native();
  if (state.path.empty() || state.folder != folder) {
    state = SaveState{};
    state.folder = folder;
    state.path = SaveSystem::Path();
  }
  return state;
}

void KeepUnread(SaveState& state, const std::string& why) {
  if (state.keepFile && state.keepReason == why) return;  // said once is enough
  state.keepFile = true;
  state.keepReason = why;
  engine::Log::Error("Player Data in " + state.path.string() + " " + why +
                     "; it is left as it is, and progress is not saved this run");
}

}  // namespace

std::filesystem::path SaveSystem::Path() {
  // In full: a data folder given relative to where the game started still names one place in logs.
  const std::filesystem::path folder = std::filesystem::absolute(engine::Files::DataFolder()).lexically_normal();
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text + std::string(Constants::PLAYER_DATA_FILE);
}

std::string SaveSystem::Problem() {
  if (!engine::Files::DataFolderProblem().empty())
    return "the data folder cannot be written (" + engine::Files::DataFolderProblem() + ")";
  const SaveState& state = State();
  if (state.keepFile) return "the save file " + state.keepReason;
  return state.failure;
}

bool SaveSystem::SavePlayerData(const PlayerData& playerData) {
  SaveState& state = State();
  // A data folder that takes no files is reported once, when the game starts.
  if (!engine::Files::DataFolderProblem().empty() || state.keepFile) return false;
  std::string reason;
  try {
    engine::Files::WriteAtomic(state.path, playerData.Serialize());
  } catch (const std::system_error& e) {
    reason = e.code().message();
  } catch (const engine::nrbf::NrbfError& e) {
    reason = e.what();
  }
  if (!reason.empty()) {
    if (reason != state.failure)
      engine::Log::Error("Progress cannot be saved in " + state.path.parent_path().string() + ": " + reason +
                         "; the game plays on, and the last saved progress stays as it was");
    state.failure = reason;
    return false;
  }
  state.failure.clear();
  engine::Log::Info("Player Data Saved!");
  return true;
}

std::optional<PlayerData> SaveSystem::LoadPlayerData() {
  SaveState& state = State();
  const std::filesystem::path& path = state.path;
  engine::FileRead read = engine::Files::Read(path, PlayerData::MAX_BYTES);
  using Problem = engine::FileRead::Problem;
  if (read.problem == Problem::Missing) {
    engine::Log::Warning("File not found when loading Player Data from " + path.string());
    return std::nullopt;
  }
  if (read.problem == Problem::Unreadable) {
    KeepUnread(state, "cannot be read (" + read.reason + ")");
    return std::nullopt;
  }
  std::string reason = read.reason;
  if (read.bytes) {
    try {
      return PlayerData::Deserialize(*read.bytes);
    } catch (const engine::nrbf::NrbfError& e) {
      reason = e.what();
    }
  }
  // Keep the player's old data: the fresh record's saves must not land on top of it.
  std::string why;
  std::filesystem::path aside = engine::Files::MoveAside(path, &why);
  if (aside.empty()) {
    KeepUnread(state, "is unreadable (" + reason + ") and cannot be moved aside (" + why + ")");
    return std::nullopt;
  }
  engine::Log::Warning("Player Data in " + path.string() + " is unreadable (" + reason + "); moved it to " + aside.string() +
                       " and starting with fresh data");
  return std::nullopt;
}

}  // namespace game
