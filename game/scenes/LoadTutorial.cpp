/*
 * Uses a stored preference as a one-time gate, so later creations return before loading anything.
 */
#include "game/scenes/LoadTutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"

namespace game {

void LoadTutorial::OnCreate() {
  if (engine::Prefs::GetInt(TUTORIAL_SHOWN_KEY) != 0) return;
  engine::Engine::Current().Scenes().LoadScene("5Tutorial");
  engine::Prefs::SetInt(TUTORIAL_SHOWN_KEY, 1);
}

}  // namespace game
