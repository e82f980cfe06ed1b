#pragma once
// HighscoreScript: shows a best on the label of its object, on start and whenever its refresh is
// called: the current level's best as a percentage when the catalogue is set, else the best
// variable in whole points (the endless mode).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/FloatVariable.h"
#include "game/data/LevelContainerSO.h"

namespace game {

class HighscoreScript : public engine::Component {
 public:
  /// The catalogue whose current level's best is shown (optional; wins over the variable).
  engine::Ref<LevelContainerSO> LevelContainer;
  /// A best in points (optional).
  engine::Ref<FloatVariable> highscoreVariable;

  /// Writes the best to the own object's label; with neither reference (or no current level)
  /// the label is left as it is. Content-wired.
  void UpdateText();
  void OnStart() override { UpdateText(); }
};

}  // namespace game
