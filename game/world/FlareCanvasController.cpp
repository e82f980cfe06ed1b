/*
 * Spreads images along the line through the canvas's local origin and the light's point on it.
 * Both physics steps and frames place them; nothing moves while the camera, light or canvas is
 * missing.
 */
#include "game/world/FlareCanvasController.h"

namespace game {

void FlareCanvasController::OnStart() { canvas = engine::RectTransform::Of(gameObject()); }

void FlareCanvasController::OnPhysicsStep() { Place(); }

void FlareCanvasController::OnFrame() { Place(); }

void FlareCanvasController::Place() {
  engine::Camera* c = cam.get();
  engine::GameObject* light = lightPoint.get();
  engine::RectTransform* rect = canvas.get();
  if (!c || !light || !rect || images.empty()) return;
  engine::Vec3 s = c->WorldToScreenPoint(light->transform().Position());
  if (!engine::ScreenPointToLocalPointInRectangle(*rect, s.xy(), c, pos1)) return;
  const float n = static_cast<float>(images.size());
  // An image without an offset stays put but still counts in n.
  for (std::size_t i = 0; i < images.size() && i < offsets.size(); ++i) {
    engine::GameObject* img = images[i].get();
    if (!img) continue;
    float k = offsets[i] + 1;
    // With 4 images, pos1.x = 100 and offset 1, k is 2 and x is -50, across the origin from the
    // light. An offset below -1 puts the image on the light's side.
    img->transform().SetLocalPosition({-pos1.x / n * k, -pos1.y / n * k, 0});
  }
}

}  // namespace game
