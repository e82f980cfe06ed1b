#pragma once
// LevelSO: one hand-made level; its asset name is the name of the level's scene.
#include <cstdint>
#include <string>

#include "engine/core/DataAsset.h"

namespace game {

class LevelSO : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// Position in the catalogue's levels; also the level's index in the saved highscore list.
  std::int32_t index = 0;
  /// Localisation key of the level's title.
  std::string description;
  /// Best result, a fraction where 1.0 is a full result.
  float highscore = 0;
  /// Number of collectable objects in the level's scene (written by the level mode controller).
  std::int32_t collectables = 0;
  /// Total of stars needed to unlock the level.
  std::int32_t requiredStars = 0;
};

}  // namespace game
