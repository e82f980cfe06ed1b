/*
 * Resolves one level on start and puts its localised description on the label.
 */
#include "game/scenes/JumpLevelNameScript.h"

#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalisationSystem.h"

namespace game {

void JumpLevelNameScript::OnStart() {
  LevelSO* shown = nullptr;
  // A catalogue without a current level does not fall back to Level.
  if (LevelContainerSO* container = LevelContainer.get())
    shown = container->currentLevel.get();
  else
    shown = Level.get();
  if (!shown) return;
  if (auto* label = GetComponent<engine::TextLabel>()) label->SetText(LocalisationSystem::GetLocalisedValue(shown->description));
}

}  // namespace game
