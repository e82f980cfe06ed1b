#include "content/Scenes.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(0, "0WelcomePage", BuildWelcomePage);
}

}  // namespace content
