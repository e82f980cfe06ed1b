#pragma once
// ScenesData: a list of scene names with loading operations for content-wired buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace game {

class ScenesData : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// Scene names (content-set).
  std::vector<std::string> levels;
  /// The last index loaded through this asset.
  std::int32_t currentLevelIndex = 0;

  /// Loads levels[index] in the background, replacing the current scene, and remembers the index.
  /// An index outside the list loads nothing and resets currentLevelIndex to 0.
  void LoadLevelWithIndex(int index);
  /// LoadLevelWithIndex(currentLevelIndex).
  void RestartLevel();
  /// Loads "_Canvas" in the background replacing the current scene, then adds "_Player1" and
  /// "_LevelX1"; `index` only has to lie in the list and is remembered. Outside: as above.
  void LoadLevel(int index);
  /// Asks the application to quit.
  void ExitGame();

 private:
  bool InList(int index) const;
};

}  // namespace game
