/*
 * While walking, a ray cast down refreshes the footing height as long as it finds ground; without
 * ground, the drop from that height decides.
 */
#include "game/player/FallDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace game {

void FallDetector::OnStart() { footing_ = transform().Position().y; }

void FallDetector::OnFrame() {
  PlayerController* p = player.get();
  if (fell || !p || p->currentPlayerStatus != PlayerController::PlayerStatus::Walking) return;
  const engine::Vec2 at = transform().Position().xy();
  if (engine::Physics::Raycast(at, {0, -1}, feet + reach, groundMask)) {
    footing_ = at.y;
    return;
  }
  // With a footing of 5 and height 3, a y of 2 is not yet a fall, 1.9 is.
  if (at.y >= footing_ - height) return;
  fell = true;
  engine::Log::Info("Walked off the edge", this);
  OnFell.Invoke();
}

}  // namespace game
