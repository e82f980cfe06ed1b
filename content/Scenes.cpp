#include "content/Scenes.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(0, "0WelcomePage", BuildWelcomePage);
  scenes.Register(90, "FlightTest", BuildFlightTest);  // sandbox, not reached from the menus
  scenes.Register(91, WORLD_TEST_SCENE, BuildWorldTest);  // sandboxes sit after the game's scenes
}

}  // namespace content
