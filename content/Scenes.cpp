#include "content/Scenes.h"

#include <algorithm>
#include <iterator>

#include "content/Catalogue.h"

namespace content {
namespace {

// The menus and modes at the positions the scene fader expects (the gameplay scenes from 2 on).
constexpr SceneEntry FIXED[] = {
    {0, WELCOME_PAGE_SCENE, BuildWelcomePage}, {1, MAIN_MENU_SCENE, BuildMainMenu},
    {2, GAMEPLAY_SCENE, BuildGameplay},        {3, SHOP_SCENE, BuildShop},
    {4, POINTS_LEVEL_SCENE, BuildPointsLevel}, {5, TUTORIAL_SCENE, BuildTutorial},
};
// After the levels; not reached from the menus.
constexpr SceneEntry SANDBOXES[] = {{0, FLIGHT_TEST_SCENE, BuildFlightTest}, {0, WORLD_TEST_SCENE, BuildWorldTest}};

std::vector<SceneEntry> MakeTable() {
  std::vector<SceneEntry> table(std::begin(FIXED), std::end(FIXED));
  // A level whose file cannot be read has no scene; the others keep their places after it.
  for (const LevelEntry& file : Assets().levelFiles)
    if (file.level) table.push_back({static_cast<int>(table.size()), file.name.c_str(), BuildLevelScene});
  for (SceneEntry s : SANDBOXES) {
    s.position = static_cast<int>(table.size());
    table.push_back(s);
  }
  return table;
}

}  // namespace

const std::vector<SceneEntry>& SceneTable() {
  static const std::vector<SceneEntry> table = MakeTable();
  return table;
}

void RegisterScenes(engine::SceneManager& scenes) {
  for (const SceneEntry& s : SceneTable()) scenes.Register(s.position, s.name, s.build);
}

bool IsFixedScene(std::string_view name) {
  auto named = [name](const SceneEntry& s) { return name == s.name; };
  return std::any_of(std::begin(FIXED), std::end(FIXED), named) ||
         std::any_of(std::begin(SANDBOXES), std::end(SANDBOXES), named);
}

}  // namespace content
