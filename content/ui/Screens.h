#pragma once
// Menu screens: the panels of a menu scene (the main menu, its level list, its settings, a popup),
// one shown at a time, each knowing its way back, and the pieces every menu scene starts with.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/data/IntVariable.h"
#include "game/scenes/SceneFader.h"
#include "game/ui/MenuNavigation.h"

namespace content {

struct ScreenDef {
  std::string name{};
  bool shown = true;  ///< hidden screens wait for a switch to show them
};

/// A full-screen panel of `parent` with its navigation (and a canvas group, so a popup over it
/// can make it ignore input); wire its onBack and set its firstSelected.
game::MenuNavigation& MakeScreen(engine::GameObject& parent, const ScreenDef& def);

/// Hides `from` and shows `to`: what a button or a way back of a menu wires.
std::function<void()> SwitchScreens(engine::GameObject& from, engine::GameObject& to);

/// What a menu scene is built on.
struct MenuSceneParts {
  engine::GameObject* root = nullptr;  ///< the menu canvas's object, the sky already in it
  game::SceneFader* fader = nullptr;   ///< every way out of the scene goes through it
};

/// The start of every menu scene: the boot objects, the camera, a canvas with the sky, the menu
/// music (going on where it plays already) and the scene's fader.
MenuSceneParts MakeMenuScene(engine::Scene& scene, const std::string& canvasName);

/// Keeps the menu music going, or starts it: a PlayAudioEvent on a new object.
void KeepMenuMusic(engine::Scene& scene);

/// A PlayAudioEvent on a new object that, on start, keeps `music` going (or starts it), stops any
/// other music the last scene played, and opens the mixer up (the Normal snapshot). Its snapshots
/// are Normal, Muffled and Silent, in that order.
game::PlayAudioEvent& PlaySceneMusic(engine::Scene& scene, const char* music);

/// A play scene's own menu bits: a canvas over the controls with a button at the top right (its
/// caption the text of `key`) that leaves for the main menu through `fader`, as going back does.
/// The stick and Space stay the character's. Returns the canvas's object for more of the HUD.
engine::GameObject& MakePlayHud(engine::Scene& scene, game::SceneFader& fader, const std::string& key);

struct CounterDef {
  std::string name{};
  engine::Vec2 anchor{0, 1};                  ///< the corner it hangs from
  engine::Vec2 position{};                    ///< its centre from there, canvas units
  bool coin = true;                           ///< a coin before the number (money); false: a star
  engine::Ref<game::IntVariable> variable{};  ///< the number shown, every frame
};

/// A dark plate with a coin or a star and a number that follows `variable`.
engine::GameObject& MakeCounter(engine::GameObject& parent, const CounterDef& def);

}  // namespace content
