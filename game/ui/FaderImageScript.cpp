/*
 * Captures the image's colour before the first fade; FadeOut reuses that colour, so OnStart must
 * come first.
 */
#include "game/ui/FaderImageScript.h"

#include "engine/core/GameObject.h"

namespace game {

void FaderImageScript::OnStart() {
  image = GetComponent<engine::Image>();
  if (engine::Image* i = image.get()) col = i->color;
  StartRoutine(FadeAlongCurve(image));
}

void FaderImageScript::FadeOut() { StartRoutine(FadeAlongCurve(image)); }

}  // namespace game
