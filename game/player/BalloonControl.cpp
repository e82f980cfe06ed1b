#include "game/player/BalloonControl.h"

#include "engine/core/Engine.h"

namespace game {

void BalloonControl::OnCreate() { RegisterOperation("Destroy", [this] { Destroy(); }); }

void BalloonControl::Destroy() { engine::Destroy(gameObject()); }

}  // namespace game
