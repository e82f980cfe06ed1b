/*
 * Tests the target's position each frame and latches before raising the event, so it fires once.
 */
#include "game/world/PlayAreaBounds.h"

#include "engine/core/Log.h"

namespace game {

void PlayAreaBounds::OnFrame() {
  engine::GameObject* t = target.get();
  if (left || !t || Contains(t->transform().Position().xy())) return;
  left = true;
  engine::Log::Info("Left the playing area", this);
  OnLeft.Invoke();
}

}  // namespace game
