#pragma once
// ParallaxScript: a background layer that takes a fraction of the camera's movement and wraps by
// its picture's width, so a finite picture covers an endless flight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

class ParallaxScript : public engine::Component {
 public:
  /// Wrap distance: the world width of the layer's own sprite minus 0.1, measured on start.
  float length = 0;
  /// The layer's base position; its x moves by length at each wrap.
  engine::Vec3 startPos;
  /// The camera whose movement the layer follows (content-set).
  engine::Ref<engine::Camera> cam;
  /// The camera's position on start.
  engine::Vec3 camStartPos;
  /// Share of the camera's movement the layer takes: 0 fixed in the world, 1 fixed on screen.
  float parallaxValue = 0;

  void OnStart() override;
  /// Wraps when the camera has left the picture, then takes the camera's share.
  void OnPhysicsStep() override;
  /// Takes the camera's share again where the camera ended the frame: a follower places it after
  /// the world has moved the body, past every physics hook. Needs the camera's movers to run first
  /// (the camera object made before the layer).
  void OnFrame() override;

 private:
  void Place(engine::Vec3 cameraPosition);
};

}  // namespace game
