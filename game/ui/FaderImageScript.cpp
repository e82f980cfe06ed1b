#include "game/ui/FaderImageScript.h"

#include "engine/core/GameObject.h"
#include "game/ui/ImageCurveFade.h"

namespace game {

void FaderImageScript::OnStart() {
  image = GetComponent<engine::Image>();
  if (engine::Image* i = image.get()) col = i->color;
  StartRoutine(FadeImageAlongCurve(image, col, curve));
}

void FaderImageScript::FadeOut() { StartRoutine(FadeImageAlongCurve(image, col, curve)); }

}  // namespace game
