#include "game/ui/LevelUIManagerScript.h"

#include "game/ui/ImageCurveFade.h"

namespace game {

void LevelUIManagerScript::OnStart() {
  if (engine::Image* i = faderImage.get()) col = i->color;
}

void LevelUIManagerScript::FadeOut() { StartRoutine(FadeImageAlongCurve(faderImage, col, curve)); }

}  // namespace game
