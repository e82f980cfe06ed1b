#include "game/world/EndTriggerScript.h"

#include "engine/core/Log.h"

namespace game {

void EndTriggerScript::OnStart() {
  if (!IsDeadVariable) engine::Log::Warning("IsDeadVariable not assigned", this);
}

void EndTriggerScript::OnTriggerEnter(engine::Collider&) {
  // Without the flag it cannot tell a live finish from a body sliding in (reported on start).
  if (!IsDeadVariable || collided || IsDeadVariable->Value()) return;
  engine::Log::Info("EndTrigger Collided!", this);
  collided = true;
  CollisionEvent.Invoke();
}

}  // namespace game
