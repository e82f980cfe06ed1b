#pragma once
// FlareCanvasController: a lens flare, a row of images on a canvas laid on the line from a light
// in the world through the centre of the canvas rectangle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FlareCanvasController : public engine::Component {
 public:
  /// The camera that sees the light and renders the canvas (content-set).
  engine::Ref<engine::Camera> cam;
  /// The light source in the world (content-set).
  engine::Ref<engine::GameObject> lightPoint;
  /// The flare elements, children of this rectangle (content-set).
  std::vector<engine::Ref<engine::GameObject>> images;
  /// One per element: its extra distance factor (content-set).
  std::vector<float> offsets;
  /// Not used.
  engine::Vec2 screenPos;
  /// The light's position in the rectangle's local coordinates (canvas units).
  engine::Vec2 pos1;
  /// The own rectangle, found on start.
  engine::Ref<engine::RectTransform> canvas;

  void OnStart() override;
  /// Places element i at -pos1 / n * (offsets[i] + 1); missing elements, and elements without an
  /// offset, are skipped.
  void OnPhysicsStep() override;
  /// Places the elements again for where the camera and the light ended the frame (their movers,
  /// made before the flare, have run by then).
  void OnFrame() override;

 private:
  void Place();
};

}  // namespace game
