#include "game/player/BodyPartCollision.h"

namespace game {

void BodyPartCollision::OnStart() {
  spring = GetComponent<engine::SpringJoint>();
  audioSrc = GetComponent<engine::AudioSource>();
  for (const auto& ref : bodyPartsToDisable)
    if (engine::GameObject* part = ref.get())
      for (engine::SpringJoint* s : part->GetComponents<engine::SpringJoint>()) springs.emplace_back(s);
}

void BodyPartCollision::OnCollisionEnter(const engine::Collision& /*collision*/) {
  // Once per part: its own spring stays off afterwards. A part without one never slackens.
  if (engine::SpringJoint* own = spring.get(); own && own->Enabled()) {
    own->SetEnabled(false);
    for (const auto& s : springs)
      if (s) s->SetEnabled(false);
  }
  if (isDeadVariable && !isDeadVariable->Value()) {
    if (engine::AudioSource* sound = audioSrc.get()) sound->Play();
    OnPlayerDied.Invoke();
  }
}

}  // namespace game
