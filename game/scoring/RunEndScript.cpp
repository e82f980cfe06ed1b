/*
 * Latches ended_ before raising anything, so an EndRun call made from OnRunEnded returns at once.
 */
#include "game/scoring/RunEndScript.h"

namespace game {

void RunEndScript::EndRun() {
  if (ended_) return;
  ended_ = true;
  if (isDeadVariable) isDeadVariable->SetValue(true);
  OnRunEnded.Invoke();
  Invoke(
      [event = resultEvent] {
        if (event) event->Raise();
      },
      resultDelay);
}

}  // namespace game
