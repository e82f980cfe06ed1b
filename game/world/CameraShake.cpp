#include "game/world/CameraShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void CameraShake::OnStart() {
  cameraTransform = gameObject();
  initialPosition = transform().LocalPosition();
  initialDuration = duration;
}

void CameraShake::Shake() { shouldShake = true; }

void CameraShake::OnFrame() {
  if (!shouldShake) return;
  engine::GameObject* o = cameraTransform.get();
  if (!o) return;
  if (duration > 0) {
    float f = initialDuration > 0 ? std::clamp(duration / initialDuration, 0.0f, 1.0f) : 0.0f;
    engine::Transform& t = o->transform();
    // Offsets add up on the current position; whatever places the object each step takes them back.
    t.SetLocalPosition(t.LocalPosition() + engine::Random::InsideUnitSphere() * (power * f));
    duration -= engine::Time::DeltaTime();
  } else {
    shouldShake = false;
    duration = initialDuration;
  }
}

}  // namespace game
