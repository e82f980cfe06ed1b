/*
 * Advances t before sampling the curve: 0.4 s frames give 0.4, 0.8 and 1.2, then the routine ends.
 */
#include "game/ui/ImageCurveFade.h"

#include "engine/core/Time.h"

namespace game {

engine::Routine FadeImageAlongCurve(engine::Ref<engine::Image> image, engine::Color col, engine::Curve curve) {
  float t = 0;
  do {
    t += engine::Time::DeltaTime();
    if (engine::Image* i = image.get()) i->color = col.WithAlpha(curve.Evaluate(t));
    co_await engine::NextFrame();
  } while (t < 1);
}

}  // namespace game
