#include "game/player/ShowControlTypeName.h"

namespace game {

void ShowControlTypeName::UpdateText() {
  ControlTypeControllerSO* settings = InputController.get();
  LocalisedText* t = text.get();
  if (!settings || !t) return;
  const int scheme = static_cast<int>(settings->CurrentControlType);
  if (scheme < 0 || scheme >= static_cast<int>(nameKeys.size())) return;
  // The key too, so a text shown later (its own start) is the scheme's.
  t->key = nameKeys[static_cast<std::size_t>(scheme)];
  t->SetText(t->key);
}

}  // namespace game
