/*
 * Fades in a member coroutine that reads col and curve afresh each frame, so changing either shows
 * mid-fade.
 */
#include "game/ui/ImageCurveFader.h"

#include "engine/core/Time.h"

namespace game {

engine::Routine ImageCurveFader::FadeAlongCurve(engine::Ref<engine::Image> image) {
  float t = 0;
  do {
    t += engine::Time::DeltaTime();
    if (engine::Image* i = image.get()) i->color = col.WithAlpha(curve.Evaluate(t));
    co_await engine::NextFrame();
  } while (t < 1);
}

}  // namespace game
