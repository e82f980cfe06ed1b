#include "content/Scenes.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(0, "0WelcomePage", BuildWelcomePage);
  scenes.Register(90, "FlightTest", BuildFlightTest);  // sandbox, not reached from the menus
}

}  // namespace content
