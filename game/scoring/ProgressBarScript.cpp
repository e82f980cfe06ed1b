/*
 * Closes a share of the gap each frame: from 0 towards 1 at 0.1, the fill goes to 0.1, then 0.19.
 */
#include "game/scoring/ProgressBarScript.h"

namespace game {

void ProgressBarScript::OnFrame() {
  if (!bar || !currentScore) return;
  const float fill = bar->FillAmount();
  bar->SetFillAmount(fill + barSpeed * (currentScore->Value() - fill));
}

}  // namespace game
