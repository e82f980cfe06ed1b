#include "game/audio/pitchOnVelocity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"

namespace game {

float pitchOnVelocity::SpeedFraction(float speed, float lo, float hi) {
  if (lo == hi) return 0;
  return std::clamp((speed - lo) / (hi - lo), 0.0f, 1.0f);
}

void pitchOnVelocity::Follow(float speed) {
  speedPercentage = SpeedFraction(speed, minSpeed, maxSpeed);
  if (engine::AudioSource* s = source.get()) {
    s->SetPitch(minPitch + (maxPitch - minPitch) * speedPercentage);
    s->SetVolume(speedPercentage);
  }
}

void pitchOnVelocity::OnFrame() {
  // Without a body there is no speed to follow; the sound keeps what it has (reported on start).
  if (engine::RigidBody* body = target.get()) Follow(body->Velocity().Length());
}

void pitchOnVelocity::OnStart() {
  source = GetComponent<engine::AudioSource>();
  if (!target) engine::Log::Error("You need to assign a target", this);
}

}  // namespace game
