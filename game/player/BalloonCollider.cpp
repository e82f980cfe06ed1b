#include "game/player/BalloonCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void BalloonCollider::OnStart() {
  audioSource = GetComponent<engine::AudioSource>();
  if (!IsDeadVariable || !audioEvent) engine::Log::Warning("Assigned Parameters missing", &gameObject());
}

void BalloonCollider::OnTriggerEnter(engine::Collider& /*other*/) {
  // Without the flag it cannot tell whether the character lives (reported on start).
  if (!IsDeadVariable) return;
  if (collided || IsDeadVariable->Value()) return;
  collided = true;
  if (audioEvent) audioEvent->Play(audioSource.get());
  CollisionEvent.Invoke();
  if (animator) animator->SetBool("popped", true);
}

}  // namespace game
