/*
 * Decides whether a new component takes over a singleton slot or is destroyed as a duplicate.
 */
#include "game/data/Singleton.h"

#include "engine/core/Engine.h"

namespace game::detail {

bool ClaimSingleton(engine::Ref<engine::Component>& slot, engine::Component& self, SingletonRule rule) {
  engine::Component* current = slot.get();
  // A repeated claim by the holder itself is no duplicate, so it goes on and succeeds.
  if (rule != SingletonRule::TakeLast && current && current != &self) {
    if (rule == SingletonRule::KeepFirst)
      engine::Destroy(self.gameObject());
    else
      engine::Destroy(self);
    return false;
  }
  slot = &self;
  if (rule != SingletonRule::TakeLast) engine::KeepAcrossScenes(self.gameObject());
  return true;
}

}  // namespace game::detail
