/*
 * Polls the variable each frame and skips the write while either reference is null.
 */
#include "game/scoring/ShowTextOf.h"

#include "game/scoring/ScoreNumbers.h"

namespace game {

void ShowTextOf::OnFrame() {
  if (text && variable) text->SetText(ScoreNumbers::Percentage(variable->Value()));
}

}  // namespace game
