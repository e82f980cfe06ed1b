#pragma once
// Popups of the online parts (the name prompt, the error popup): each on a canvas of its own over
// every screen of a scene, under the fader, with its own navigation so that it is the screen in
// front while it shows.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ui/MenuNavigation.h"

namespace content {

/// Draw order of a popup's canvas: over the screens and the play HUD, under the fader.
inline constexpr int POPUP_SORTING_ORDER = 90;

struct PopupParts {
  engine::Canvas* canvas = nullptr;               ///< on the root; showing its object opens the popup
  engine::GameObject* panel = nullptr;            ///< the rounded panel to put the popup's content in
  game::MenuNavigation* navigation = nullptr;     ///< on the root; wire its onBack, set firstSelected
};

/// A hidden popup in `scene`: a dim veil over the whole screen that keeps presses off what is
/// beneath, and a panel of `size` canvas units in the middle.
PopupParts MakePopup(engine::Scene& scene, const std::string& name, engine::Vec2 size);

}  // namespace content
