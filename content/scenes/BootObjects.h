#pragma once
// The objects the game starts with and keeps for the whole run: the loader starter (the player's
// record into the shared assets), the sound controller (the sound table), the notice shown while
// progress cannot be saved, and the online services' sign-in manager with its name prompt.
#include "engine/core/Scene.h"

namespace content {

/// Makes whichever of them is missing, first in `scene`, so that any scene can be the first one
/// (the welcome page, or a sandbox started with --scene) and sees the saved controls, trail and
/// sounds, and signs in (unless nothing can be saved). Call it before anything else of the scene
/// is made.
void MakeBootObjects(engine::Scene& scene);

}  // namespace content
