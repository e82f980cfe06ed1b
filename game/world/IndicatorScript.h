#pragma once
// IndicatorScript: an arrow sprite at the screen edge that points to one off-screen target and
// fades with its distance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class IndicatorScript : public engine::Component {
 public:
  /// The arrow object, with a sprite (content-set).
  engine::Ref<engine::GameObject> indicator;
  /// The object pointed at (content-set).
  engine::Ref<engine::GameObject> target;
  /// Share of the screen kept free at the edges: 0.1 keeps the arrow within 5 % to 95 %.
  float margin = 0;
  /// Fading distance.
  float maxDistance = 10;
  /// The main camera, found on start.
  engine::Ref<engine::Camera> cam;
  /// The target's viewport position (x, y 0..1 across the screen; z its depth).
  engine::Vec3 screenPos;
  /// The arrow's viewport position.
  engine::Vec3 onScreenPos;
  /// The larger of the centred x and y sizes.
  float max = 0;
  /// The arrow's sprite renderer, found on start.
  engine::Ref<engine::SpriteRenderer> spriteRen;
  /// Not used.
  engine::Ref<engine::Renderer> rn;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
