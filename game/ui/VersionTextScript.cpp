/*
 * Writes the label once at start, replacing the text it had; without a label it does nothing.
 */
#include "game/ui/VersionTextScript.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

void VersionTextScript::OnStart() {
  if (auto* label = GetComponent<engine::TextLabel>()) label->SetText("v." + engine::Application::Version());
}

}  // namespace game
