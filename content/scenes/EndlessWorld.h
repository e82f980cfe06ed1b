#pragma once
// The endless world: the character on a launch ledge over two leapfrogging terrain blocks (each
// with a limit area below it), the parallax layers, the equipped smoke trail, golden stars with
// arrows to them and the sun's lens flare. The world sandbox and the endless mode are built on it.
#include "content/scenes/PlayRig.h"
#include "engine/core/Scene.h"

namespace content {

/// What the world is built for.
enum class EndlessUse {
  Sandbox,  ///< the scene starts over after a crash, and counts the stars at the top left
  Mode,     ///< the mode's result panel takes over after a crash; the top left is the mode's HUD
};

/// Builds the world on the play rig for `use` and returns the rig.
PlayRig MakeEndlessWorld(engine::Scene& scene, EndlessUse use);

}  // namespace content
