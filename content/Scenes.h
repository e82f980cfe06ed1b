#pragma once
// The game's scene list: one table of position, name and builder, and every scene name as a constant.
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"

namespace content {

/// Scene names: loads and the scene list use these, never the text. The menus and the modes
/// come first, at the positions their name prefixes give.
inline constexpr const char* WELCOME_PAGE_SCENE = "0WelcomePage";
inline constexpr const char* MAIN_MENU_SCENE = "1MainMenu";
/// Where a hand-made level is played: the level's own scene is added to it.
inline constexpr const char* GAMEPLAY_SCENE = "2Gameplay";
inline constexpr const char* SHOP_SCENE = "3Shop";
/// The endless mode.
inline constexpr const char* POINTS_LEVEL_SCENE = "4PointsLevel";
inline constexpr const char* TUTORIAL_SCENE = "5Tutorial";
/// The character's sandbox, reached with --scene FlightTest only.
inline constexpr const char* FLIGHT_TEST_SCENE = "FlightTest";
/// The world sandbox: the character over endless ground, reached with --scene WorldTest only.
inline constexpr const char* WORLD_TEST_SCENE = "WorldTest";

/// Name of the first scene.
inline constexpr const char* FIRST_SCENE = WELCOME_PAGE_SCENE;

/// One scene of the list.
struct SceneEntry {
  int position;                   ///< place in the scene list (the build index)
  const char* name;               ///< one of the names above, or a level's name
  void (*build)(engine::Scene&);  ///< makes the scene's objects
};

/// Every scene of the game in list order: the menus and modes, then one scene per hand-made level
/// of the catalogue (named like its level), then the sandboxes.
const std::vector<SceneEntry>& SceneTable();

/// Registers every scene of the table with its position in the scene list.
void RegisterScenes(engine::SceneManager& scenes);

/// Whether `name` is one of the fixed scenes above (a level may not take such a name).
bool IsFixedScene(std::string_view name);

// One builder per scene (content/scenes/).
void BuildWelcomePage(engine::Scene& scene);
void BuildMainMenu(engine::Scene& scene);
void BuildGameplay(engine::Scene& scene);
void BuildShop(engine::Scene& scene);
void BuildPointsLevel(engine::Scene& scene);
void BuildTutorial(engine::Scene& scene);
/// A hand-made level's own scene, found in the catalogue by the scene's name.
void BuildLevelScene(engine::Scene& scene);
void BuildFlightTest(engine::Scene& scene);
void BuildWorldTest(engine::Scene& scene);

}  // namespace content
