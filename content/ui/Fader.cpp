#include "content/ui/Fader.h"

#include "content/Catalogue.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"

namespace content {

game::SceneFader& MakeSceneFader(engine::Scene& scene) {
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "Fader", .sortingOrder = FADER_SORTING_ORDER});
  // Opaque from the start, so the scene's first frame is already covered.
  engine::Image& cover = widgets::MakePanel(
      canvas.gameObject(), {.name = "Cover", .place = {.fill = true}, .color = palette::INK, .raycastTarget = false});
  auto& fader = canvas.gameObject().AddComponent<game::SceneFader>();
  fader.image = cover;
  // Eased both ways: transparent at 0 s, opaque at 1 s; the fade-in reads it backwards.
  fader.curveIn = engine::Curve::EaseInOut(0, 0, 1, 1);
  fader.curveOut = engine::Curve::EaseInOut(0, 0, 1, 1);
  fader.levelContainer = Assets().levelContainer;
  return fader;
}

}  // namespace content
