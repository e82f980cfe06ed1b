#pragma once
// LevelContainerSO: the catalogue of hand-made levels and the level being played.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/data/LevelSO.h"

namespace game {

class LevelContainerSO : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// The level being played, or none outside a hand-made level.
  engine::Ref<LevelSO> currentLevel;
  /// The catalogue in play order; levels[i]->index == i.
  std::vector<engine::Ref<LevelSO>> levels;
};

}  // namespace game
