#include "content/scenes/BootObjects.h"

#include "content/Catalogue.h"
#include "content/audio/AudioCatalogue.h"
#include "game/audio/MixerGroupSwitch.h"
#include "game/audio/SoundController.h"
#include "game/data/LoaderStarter.h"

namespace content {

void MakeBootObjects(engine::Scene& scene) {
  Assets();  // the shared assets exist before anything of the scene runs
  if (!game::LoaderStarter::Instance())
    scene.CreateObject("LoaderStarter").AddComponent<game::LoaderStarter>().gameLoader = Assets().gameLoader;
  if (!game::SoundController::Instance()) {
    SoundControllerPrefab(scene);
    // The settings' music and sound switches hold from the first sound on.
    AudioCatalogue& audio = AudioAssets();
    game::MixerGroupSwitch::ApplySaved(*audio.musicSwitch, MUSIC_OFF_KEY);
    game::MixerGroupSwitch::ApplySaved(*audio.soundSwitch, SOUND_OFF_KEY);
  }
}

}  // namespace content
