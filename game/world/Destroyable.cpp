#include "game/world/Destroyable.h"

#include "engine/core/Engine.h"

namespace game {

// The engine:: prefix is needed, as this method's name hides the free function.
void Destroyable::Destroy() { engine::Destroy(gameObject()); }

}  // namespace game
