#pragma once
// JumpLevelNameScript: a label that shows the localised title of a level: the level being played
// when a catalogue is set, else the one level it was given.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelContainerSO.h"
#include "game/data/LevelSO.h"

namespace game {

class JumpLevelNameScript : public engine::Component {
 public:
  /// The catalogue whose current level is named (optional, content-set).
  engine::Ref<LevelContainerSO> LevelContainer;
  /// The level named when no catalogue is set (optional, content-set).
  engine::Ref<LevelSO> Level;

  /// Shows the title on the label of this object; nothing without either field (or without a
  /// current level).
  void OnStart() override;
};

}  // namespace game
