#pragma once
// Settings widgets for the on-screen controls: a button that changes the scheme, a picture of the
// chosen scheme and the invert-vertical toggle. Any play scene with a MakeControls canvas can add
// them; the menu's settings build theirs from the same picture and toggle.
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/player/ControlsManager.h"
#include "game/player/ShowControlTypeImage.h"

namespace content {

/// What MakeControlSettings made.
struct ControlSettingsWidgets {
  engine::Button* changeButton = nullptr;       ///< calls ControlsManager.ChangeControlType, then refreshes the picture
  game::ShowControlTypeImage* picture = nullptr;  ///< the chosen scheme's picture
  engine::Toggle* invertToggle = nullptr;       ///< mirrors and sets settings.invertVertical
};

/// Adds the three settings widgets to the top right of the canvas of `manager`.
ControlSettingsWidgets MakeControlSettings(game::ControlsManager& manager, game::ControlTypeControllerSO& settings);

/// The picture of the chosen scheme on a dark plate filling `place`; call its UpdateText after a change.
game::ShowControlTypeImage& MakeSchemePicture(engine::GameObject& parent, game::ControlTypeControllerSO& settings,
                                              const widgets::Place& place);
/// The invert-vertical toggle with its caption, in the row `place`: it shows the setting when it
/// starts and sets it when changed.
engine::Toggle& MakeInvertToggle(engine::GameObject& parent, game::ControlTypeControllerSO& settings,
                                 const widgets::Place& place, engine::Color captionColor);

}  // namespace content
