#include "game/world/EndTriggerScript.h"

#include "engine/core/Log.h"

namespace game {

void EndTriggerScript::OnTriggerEnter(engine::Collider&) {
  // Without a flag to read, nobody is known dead.
  const bool dead = IsDeadVariable && IsDeadVariable->Value();
  if (collided || dead) return;
  engine::Log::Info("EndTrigger Collided!", this);
  collided = true;
  CollisionEvent.Invoke();
}

}  // namespace game
