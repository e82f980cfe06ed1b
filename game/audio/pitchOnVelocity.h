#pragma once
// pitchOnVelocity: makes the sound on its object follow a body's speed: faster is higher and
// louder (the wind while flying).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

namespace game {

class pitchOnVelocity : public engine::Component {
 public:
  float minPitch = 0.5f;  ///< pitch at or below minSpeed
  float maxPitch = 1.5f;  ///< pitch at or above maxSpeed
  float minSpeed = 0;     ///< world units per second at which the sound is silent and lowest
  float maxSpeed = 10;    ///< world units per second at which it is loudest and highest
  /// The body whose speed is followed (content-set).
  engine::Ref<engine::RigidBody> target;
  /// The source on this object, taken on start.
  engine::Ref<engine::AudioSource> source;
  /// The last speed fraction, 0..1.
  float speedPercentage = 0;

  /// Where `speed` lies between `lo` and `hi`, clamped to 0..1; 0 when they are equal.
  static float SpeedFraction(float speed, float lo, float hi);
  /// Sets speedPercentage from `speed` (world units per second), then the source's pitch and
  /// volume from it.
  void Follow(float speed);

  void OnStart() override;
  /// Follows the target's speed.
  void OnFrame() override;
};

}  // namespace game
