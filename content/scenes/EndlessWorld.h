#pragma once
// The endless world: the character on a launch ledge over two leapfrogging terrain blocks (each
// with a limit area below it), the parallax layers, the equipped smoke trail, golden stars with
// arrows to them and the sun's lens flare. The world sandbox and the endless mode are built on it.
#include "content/scenes/PlayRig.h"
#include "engine/core/Scene.h"

namespace content {

/// Builds the world on the play rig and returns the rig. With `restartAfterDeath` the scene starts
/// over after a crash (the sandbox); without, the mode's result panel takes over.
PlayRig MakeEndlessWorld(engine::Scene& scene, bool restartAfterDeath);

}  // namespace content
