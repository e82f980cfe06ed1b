/*
 * Negates the object's state in the hierarchy; an empty reference is passed over.
 */
#include "game/ui/ToggleActive.h"

namespace game {

void ToggleActive::Toggle() {
  if (engine::GameObject* o = objectToToggle.get()) o->SetActive(!o->ActiveInHierarchy());
}

}  // namespace game
