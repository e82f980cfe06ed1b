#pragma once
// The game's scene list. Each scene registers itself here in one line.
#include "engine/core/SceneManager.h"

namespace content {

/// Name of the first scene.
inline constexpr const char* FIRST_SCENE = "0WelcomePage";

/// Registers every scene of the game with its position in the scene list.
void RegisterScenes(engine::SceneManager& scenes);

// One builder per scene (content/scenes/).
void BuildWelcomePage(engine::Scene& scene);
/// The character's sandbox, reached with --scene FlightTest only.
void BuildFlightTest(engine::Scene& scene);
/// The world sandbox: the character over endless ground (until the menus exist, the welcome
/// scene's prompt starts it).
void BuildWorldTest(engine::Scene& scene);

/// Name of the world sandbox.
inline constexpr const char* WORLD_TEST_SCENE = "WorldTest";

}  // namespace content
