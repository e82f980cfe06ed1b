/*
 * Latches on the first entry, before the listeners run, so later entries do nothing.
 */
#include "game/world/LimitArea.h"

#include "engine/core/Log.h"

namespace game {

void LimitArea::OnTriggerEnter(engine::Collider&) {
  if (collided) return;
  engine::Log::Info("LimitArea Collided!", this);
  collided = true;
  OnTriggered.Invoke();
}

}  // namespace game
