#pragma once
// What the level mode's two scenes share: 2Gameplay (the character, the camera, the screen) and
// each level's own scene (its ground and things, its controller), added to it in the background.
#include <string_view>

#include "content/levels/LevelDef.h"
#include "game/data/LevelSO.h"

namespace content {

/// The level file called `name`, or nullptr when there is none or it could not be read.
const LevelDef* LevelDefNamed(std::string_view name);

/// The level after `level` in play order, or nullptr after the last.
game::LevelSO* NextLevel(const game::LevelSO& level);

/// The level being played, or, when none is (2Gameplay started on its own), the first level that
/// can be played, which becomes the current level. nullptr without a playable level.
game::LevelSO* LevelToPlay();

}  // namespace content
