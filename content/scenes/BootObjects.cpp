#include "content/scenes/BootObjects.h"

#include "content/Catalogue.h"
#include "content/audio/AudioCatalogue.h"
#include "content/online/NamePromptPanel.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "game/audio/MixerGroupSwitch.h"
#include "game/audio/SoundController.h"
#include "game/data/LoaderStarter.h"
#include "game/data/SaveNotice.h"
#include "game/online/SimpleLeaderboardManager.h"

namespace content {
namespace {

// A small strip at the top of the screen, over every other canvas, that lets presses through.
void SaveNoticePrefab(engine::Scene& scene) {
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "SaveNotice", .sortingOrder = 1000});
  auto& notice = canvas.gameObject().AddComponent<game::SaveNotice>();
  engine::Image& strip = widgets::MakePanel(canvas.gameObject(),
                                            {.name = "Notice",
                                             .place = {.anchor = {0.5f, 1.0f}, .size = {760, 64}, .position = {0, -44}},
                                             .color = palette::PANEL,
                                             .cornerRadius = 20,
                                             .raycastTarget = false});
  engine::TextLabel& text = widgets::MakeLabel(
      strip.gameObject(), {.name = "Text", .place = {.fill = true}, .fontSize = 34, .color = palette::PAPER});
  text.wrap = false;
  notice.notice = strip.gameObject();
  notice.label = text;
}

}  // namespace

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
  if (!game::SaveNotice::Instance()) SaveNoticePrefab(scene);
  // The services keep the install's identity in the data folder: with nowhere to keep it, the game
  // stays offline rather than be a new player on the leaderboard at every start.
  if (!game::SimpleLeaderboardManager::Instance() && engine::Files::DataFolderProblem().empty()) {
    // The manager outlives every scene, and so must the prompt it opens.
    engine::GameObject& prompt = MakeNamePrompt(scene.engine().Scenes().PersistentScene());
    scene.CreateObject("SimpleLeaderboardManager").AddComponent<game::SimpleLeaderboardManager>().namePrompt = prompt;
  }
}

}  // namespace content
