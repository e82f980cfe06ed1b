#pragma once
// The game's scene list: one table of position, name and builder, and every scene name as a constant.
#include <span>

#include "engine/core/SceneManager.h"

namespace content {

/// Scene names: loads and the scene list use these, never the text.
inline constexpr const char* WELCOME_PAGE_SCENE = "0WelcomePage";
/// The character's sandbox, reached with --scene FlightTest only.
inline constexpr const char* FLIGHT_TEST_SCENE = "FlightTest";
/// The world sandbox: the character over endless ground (until the menus exist, the welcome
/// scene's prompt starts it).
inline constexpr const char* WORLD_TEST_SCENE = "WorldTest";

/// Name of the first scene.
inline constexpr const char* FIRST_SCENE = WELCOME_PAGE_SCENE;

/// One scene of the list.
struct SceneEntry {
  int position;                   ///< place in the scene list (the build index)
  const char* name;               ///< one of the names above
  void (*build)(engine::Scene&);  ///< makes the scene's objects
};

/// Every scene of the game, by position.
std::span<const SceneEntry> SceneTable();

/// Registers every scene of the table with its position in the scene list.
void RegisterScenes(engine::SceneManager& scenes);

// One builder per scene (content/scenes/).
void BuildWelcomePage(engine::Scene& scene);
void BuildFlightTest(engine::Scene& scene);
void BuildWorldTest(engine::Scene& scene);

}  // namespace content
