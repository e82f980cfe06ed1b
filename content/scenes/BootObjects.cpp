#include "content/scenes/BootObjects.h"

#include "content/Catalogue.h"
#include "content/audio/AudioCatalogue.h"
#include "game/audio/SoundController.h"
#include "game/data/LoaderStarter.h"

namespace content {

void MakeBootObjects(engine::Scene& scene) {
  Assets();  // the shared assets exist before anything of the scene runs
  if (!game::LoaderStarter::Instance())
    scene.CreateObject("LoaderStarter").AddComponent<game::LoaderStarter>().gameLoader = Assets().gameLoader;
  if (!game::SoundController::Instance()) SoundControllerPrefab(scene);
}

}  // namespace content
