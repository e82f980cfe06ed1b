#pragma once
// CameraShake: jolts its object by random offsets that fade out over a fixed time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  /// A shake is running.
  bool shouldShake = false;
  /// Largest offset per frame, world units.
  float power = 0.5f;
  /// Seconds left of the running shake (reset after each shake).
  float duration = 1;
  /// The own object, found on start.
  engine::Ref<engine::GameObject> cameraTransform;
  /// The length of every shake, copied from duration on start.
  float initialDuration = 0;
  /// The local position at start; the shake does not use it.
  engine::Vec3 initialPosition;

  /// Starts a shake; a call during a running shake changes nothing. Content-wired.
  void Shake();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
