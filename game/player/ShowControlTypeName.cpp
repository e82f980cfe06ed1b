#include "game/player/ShowControlTypeName.h"

#include "game/localisation/LocalisationSystem.h"

namespace game {

void ShowControlTypeName::UpdateText() {
  ControlTypeControllerSO* settings = InputController.get();
  engine::TextLabel* l = label.get();
  if (!settings || !l) return;
  const int scheme = static_cast<int>(settings->CurrentControlType);
  if (scheme < 0 || scheme >= static_cast<int>(nameKeys.size())) return;
  l->SetText(LocalisationSystem::GetLocalisedValue(nameKeys[static_cast<std::size_t>(scheme)]));
}

}  // namespace game
