/*
 * Stores the cover image's colour on start, which FadeOut's routine then combines with the curve's
 * alpha.
 */
#include "game/ui/LevelUIManagerScript.h"

namespace game {

void LevelUIManagerScript::OnStart() {
  if (engine::Image* i = faderImage.get()) col = i->color;
}

void LevelUIManagerScript::FadeOut() { StartRoutine(FadeAlongCurve(faderImage)); }

}  // namespace game
