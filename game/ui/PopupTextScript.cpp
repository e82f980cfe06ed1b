/*
 * Passes text to the label on its own object, looking the label up when a call comes before start.
 */
#include "game/ui/PopupTextScript.h"

#include "engine/core/GameObject.h"

namespace game {

void PopupTextScript::OnStart() { textMesh = GetComponent<engine::TextLabel>(); }

void PopupTextScript::SetText(const std::string& text) {
  if (!textMesh) textMesh = GetComponent<engine::TextLabel>();
  if (engine::TextLabel* label = textMesh.get()) label->SetText(text);
}

}  // namespace game
