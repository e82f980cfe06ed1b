/*
 * Keeps no open state of its own: each toggle negates the flag the animator holds. Without an
 * animator a toggle does nothing.
 */
#include "game/ui/PauseMenuScript.h"

#include "engine/core/Log.h"

namespace game {

void PauseMenuScript::OnStart() {
  anim = GetComponent<engine::Animator>();
  if (!mainPanel) engine::Log::Warning("mainPanel not assigned", this);
}

void PauseMenuScript::Toggle() {
  if (engine::Animator* a = anim.get()) a->SetBool("open", !a->GetBool("open"));
}

void PauseMenuScript::ResetMenu() {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
}

}  // namespace game
