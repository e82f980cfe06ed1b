/*
 * Copies the shared invertVertical flag to the toggle, once and in that direction only.
 */
#include "game/player/ToggleInvertAxis.h"

#include "engine/core/GameObject.h"

namespace game {

void ToggleInvertAxis::OnStart() {
  toggle = GetComponent<engine::Toggle>();
  toggle->SetIsOn(controlTypeController->invertVertical);
}

}  // namespace game
