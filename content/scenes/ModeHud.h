#pragma once
// The screen of a play mode: a canvas over the controls with the pause button, the pause menu
// (Resume, Restart, Menu) that stops the game clock while it is open, and the result panel that
// fades in when the run is over (RunOver) with the mode's result, Restart (or what replaces it) and
// Menu. Going back pauses; going back in the pause menu resumes; going back on the result panel
// leaves for the menu. The music of the mode plays, muffled while paused and once the run is over.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/data/GameEventListener.h"
#include "game/localisation/LocalisedText.h"
#include "game/player/PlayerController.h"
#include "game/scenes/SceneFader.h"
#include "game/ui/GamePause.h"

namespace content {

struct ModeHudDef {
  game::SceneFader* fader = nullptr;                ///< every way out goes through it
  game::PlayerController* player = nullptr;         ///< held still while paused
  std::function<void()> restart{};                  ///< what Restart does (through the fader)
  const char* resultTitleKey = "level.failed";      ///< the result panel's title until the mode changes it
};

/// What the mode fills in.
struct ModeHud {
  /// Where the mode's displays of the play go (the pause button is there too); the result
  /// replaces them.
  engine::GameObject* displays = nullptr;
  game::GamePause* pause = nullptr;
  /// The result panel's card: the mode's result widgets go between its title and its buttons
  /// (canvas units from the card's centre; the card is RESULT_CARD big).
  engine::GameObject* resultCard = nullptr;
  game::LocalisedText* resultTitle = nullptr;  ///< its title; SetText changes the key
  engine::Button* restartButton = nullptr;   ///< on the result panel
  /// Called when the result panel shows, after it is made visible: refresh what it shows.
  game::GameEventListener* onResult = nullptr;
  /// The result panel: always active, shown by its alpha; listeners of what happens before the
  /// result (the goal, a new best) can go here.
  engine::GameObject* resultRoot = nullptr;
};

/// Size of the result panel's card, canvas units.
inline constexpr engine::Vec2 RESULT_CARD{980, 800};

/// Builds the HUD into `scene`.
ModeHud MakeModeHud(engine::Scene& scene, const ModeHudDef& def);

/// Plays `music` on the play scene's PlayAudioEvent (and nothing else of the music), muffles it
/// when the character dies and while `pause` is paused, and opens it up again on resume.
void MakeModeMusic(engine::Scene& scene, const char* music, game::GamePause& pause);

}  // namespace content
