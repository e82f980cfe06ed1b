#pragma once
// The game's input bindings: what keys and controller buttons do.
#include "engine/input/InputBindings.h"

namespace content {

/// Arrows or WASD and a controller's left stick or d-pad steer ("Horizontal", "Vertical"); Space
/// or the south button jump; Escape (a phone's back key too) or the back button cancel; Enter,
/// the south or the start button submit; P or the start button pause a play scene; the d-pad also
/// moves a menu's selection.
engine::InputBindings Bindings();

}  // namespace content
