#include "game/ui/RestartButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalisationSystem.h"

namespace game {

void RestartButtonScript::UpdateButton() {
  // Written so that a missing or not-a-number score counts as not complete.
  if (!scoreVariable || !(scoreVariable->Value() >= 1)) return;
  btn = GetComponent<engine::Button>();
  if (engine::Button* b = btn.get()) b->onClick = btnEvt;
  if (auto* label = gameObject().GetComponentInChildren<engine::TextLabel>())
    label->SetText(LocalisationSystem::GetLocalisedValue(key));
}

}  // namespace game
