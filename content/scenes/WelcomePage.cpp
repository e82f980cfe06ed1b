#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "game/audio/PlayAudioEvent.h"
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

  // --- audio: the sound table (kept for the whole run) and the menu music ---
  {
    SoundControllerPrefab(scene);
    AudioCatalogue& audio = AudioAssets();
    auto& events = scene.CreateObject("PlayAudioEvent").AddComponent<game::PlayAudioEvent>();
    events.snapshots = {audio.normal, audio.muffled, audio.silent};
    events.onStart.Wire(engine::Ref<game::PlayAudioEvent>(events), &game::PlayAudioEvent::StartMusic,
                        std::string(MENU_MUSIC));
  }
}

}  // namespace content
