/*
 * Looks up a key's text on start and puts it in the label on its object, if there is one.
 */
#include "game/localisation/LocalisedText.h"

#include "game/localisation/LocalisationSystem.h"

namespace game {

void LocalisedText::SetText(const std::string& key) {
  if (engine::TextLabel* label = textField.get()) label->SetText(LocalisationSystem::GetLocalisedValue(key));
}

void LocalisedText::OnStart() {
  textField = GetComponent<engine::TextLabel>();
  SetText(key);
}

}  // namespace game
