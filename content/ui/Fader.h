#pragma once
// The scene fader prefab: a full-screen cover over everything else of the scene, with the
// SceneFader that uncovers the scene when it is made and covers it again on the way out. Every
// scene makes one; the ways out of a scene call its operations (GoToMenu, FadeTo...).
#include "engine/core/Scene.h"
#include "game/scenes/SceneFader.h"

namespace content {

/// Draw order of the fader's canvas: above every other canvas of a scene.
inline constexpr int FADER_SORTING_ORDER = 100;

/// The fader of `scene`: the cover's colour, the curves of both fades and the level catalogue.
/// The cover lets pointers through (a fade never blocks a press).
game::SceneFader& MakeSceneFader(engine::Scene& scene);

}  // namespace content
