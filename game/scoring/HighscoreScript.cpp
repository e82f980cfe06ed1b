/*
 * Formats one stored best for the label, choosing its source afresh on each call.
 */
#include "game/scoring/HighscoreScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/scoring/ScoreNumbers.h"

namespace game {

void HighscoreScript::UpdateText() {
  auto* label = GetComponent<engine::TextLabel>();
  if (!label) return;
  // A catalogue without a current level writes nothing, even when highscoreVariable is set.
  if (LevelContainer) {
    if (const LevelSO* level = LevelContainer->currentLevel.get()) label->SetText(ScoreNumbers::Percentage(level->highscore));
  } else if (highscoreVariable) {
    label->SetText(ScoreNumbers::WholeNumber(highscoreVariable->Value()));
  }
}

}  // namespace game
