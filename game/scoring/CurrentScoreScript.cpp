/*
 * Formats the score only when called, so between start and a wired refresh the label keeps its
 * last text.
 */
#include "game/scoring/CurrentScoreScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/scoring/ScoreNumbers.h"

namespace game {

void CurrentScoreScript::UpdateText() {
  if (!CurrentScoreSO) return;
  if (auto* label = GetComponent<engine::TextLabel>()) label->SetText(ScoreNumbers::WholeNumber(CurrentScoreSO->Value()));
}

}  // namespace game
