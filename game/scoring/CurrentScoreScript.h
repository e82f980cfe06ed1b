#pragma once
// CurrentScoreScript: shows a score in whole points on the label of its object, on start and
// whenever its refresh is called (content-wired, e.g. to the score's change event).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/FloatVariable.h"

namespace game {

class CurrentScoreScript : public engine::Component {
 public:
  /// The score shown (content-set; without it nothing is shown).
  engine::Ref<FloatVariable> CurrentScoreSO;

  /// Writes the score in whole-number form to the own object's label. Content-wired.
  void UpdateText();
  void OnStart() override { UpdateText(); }
};

}  // namespace game
