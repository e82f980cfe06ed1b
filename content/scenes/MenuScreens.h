#pragma once
// The screens of the main menu besides its first one: the level list, the settings and the rating
// popup. Each is made hidden under the menu's canvas; the main menu switches to them.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/scenes/SceneFader.h"
#include "game/ui/MenuNavigation.h"

namespace content {

/// The address of the game's web page and of its page in the phone's store.
inline constexpr const char* WEBSITE_URL = "https://ragwing.example.org/";
inline constexpr const char* STORE_URL = "https://play.google.com/store/apps/details?id=org.example.ragwing";

/// The level list: one button per level of the catalogue (its number, title and stars, locked
/// until the total of stars reaches what it needs), entered through `fader`; the total of stars.
/// Its Back button and its way back return to `previous`.
game::MenuNavigation& MakeLevelList(engine::GameObject& root, game::SceneFader& fader, engine::GameObject& previous);

/// The settings: the control scheme's picture and the button that changes it, the invert toggle,
/// and the music and sound switches. Every change is saved at once. Back returns to `previous`.
game::MenuNavigation& MakeSettings(engine::GameObject& root, engine::GameObject& previous);

/// The rating popup over `under` (which ignores input while it shows): rate now, or later.
game::MenuNavigation& MakeRatePopup(engine::GameObject& root, engine::GameObject& under);

/// A screen's title at the top centre.
void MakeScreenTitle(engine::GameObject& screen, const std::string& key);
/// The "Back" button at the top left of a screen; `back` is what it and the screen's way back do.
engine::Button& MakeBackButton(game::MenuNavigation& screen, const std::function<void()>& back);

}  // namespace content
