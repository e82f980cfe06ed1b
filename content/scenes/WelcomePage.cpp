#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "game/data/LoaderStarter.h"

namespace content {

void BuildWelcomePage(engine::Scene& scene) {
  Assets();  // the shared assets exist before anything of the first scene runs
  scene.CreateObject("Welcome");

  // Loader: loads the player's record into the shared assets before anything else uses them.
  {
    auto& loader = scene.CreateObject("LoaderStarter");
    loader.AddComponent<game::LoaderStarter>().gameLoader = Assets().gameLoader;
  }
}

}  // namespace content
