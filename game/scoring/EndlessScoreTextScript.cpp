/*
 * Reads the score anew each frame, so no change event is needed.
 */
#include "game/scoring/EndlessScoreTextScript.h"

#include "game/scoring/ScoreNumbers.h"

namespace game {

void EndlessScoreTextScript::OnFrame() {
  if (text && floatVariable) text->SetText(ScoreNumbers::WholeNumber(floatVariable->Value()));
}

}  // namespace game
