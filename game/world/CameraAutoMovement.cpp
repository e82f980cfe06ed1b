/*
 * Adds velocity without scaling by time, so the speed follows the physics step rate.
 */
#include "game/world/CameraAutoMovement.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraAutoMovement::OnPhysicsStep() {
  engine::Vec3 p = transform().Position();
  transform().SetPosition({p.x + velocity.x, p.y + velocity.y, 0});
}

}  // namespace game
