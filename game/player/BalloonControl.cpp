/*
 * Makes the object's own destruction callable by name, through an operation registered on
 * creation.
 */
#include "game/player/BalloonControl.h"

#include "engine/core/Engine.h"

namespace game {

void BalloonControl::OnCreate() { RegisterOperation(DESTROY_OPERATION, [this] { Destroy(); }); }

void BalloonControl::Destroy() { engine::Destroy(gameObject()); }

}  // namespace game
