/*
 * The first death latches a flag and queues one delayed load, with the scene name copied at that
 * moment.
 */
#include "game/player/RestartAfterDeath.h"

#include "engine/core/Engine.h"

namespace game {

void RestartAfterDeath::PlayerDied() {
  if (scheduled_) return;
  scheduled_ = true;
  Invoke([name = scene] { engine::Engine::Current().Scenes().LoadScene(name); }, delay);
}

}  // namespace game
