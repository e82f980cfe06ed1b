#include "content/Scenes.h"

namespace content {
namespace {

// The game's scenes first; the sandboxes sit after them and are not reached from the menus.
constexpr SceneEntry SCENES[] = {
    {0, WELCOME_PAGE_SCENE, BuildWelcomePage},
    {90, FLIGHT_TEST_SCENE, BuildFlightTest},
    {91, WORLD_TEST_SCENE, BuildWorldTest},
};

}  // namespace

std::span<const SceneEntry> SceneTable() { return SCENES; }

void RegisterScenes(engine::SceneManager& scenes) {
  for (const SceneEntry& s : SCENES) scenes.Register(s.position, s.name, s.build);
}

}  // namespace content
