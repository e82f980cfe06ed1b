#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/data/LoaderStarter.h"

namespace content {
namespace {

void StartSandbox() { engine::Engine::Current().Scenes().LoadScene(WORLD_TEST_SCENE); }

// Enter, Space or a controller's south button does what a tap on the prompt does.
class StartOnPress : public engine::Component {
 public:
  void OnFrame() override {
    if (started_) return;
    if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetButtonDown("Submit")) {
      started_ = true;
      StartSandbox();
    }
  }

 private:
  bool started_ = false;
};

}  // namespace

void BuildWelcomePage(engine::Scene& scene) {
  Assets();  // the shared assets exist before anything of the first scene runs
  scene.CreateObject("Welcome");

  // Loader: loads the player's record into the shared assets before anything else uses them.
  {
    auto& loader = scene.CreateObject("LoaderStarter");
    loader.AddComponent<game::LoaderStarter>().gameLoader = Assets().gameLoader;
  }

  // --- Title screen: sky gradient, the game's name in large letters, a prompt ---
  {
    auto& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.backgroundColor = palette::SKY_TOP;

    auto& canvas = widgets::MakeCanvas(scene, {.name = "TitleCanvas"});
    auto& root = canvas.gameObject();
    widgets::MakeSky(root);
    // A few clouds drifting nowhere: rounded shapes in the sky's upper half.
    struct Cloud {
      engine::Vec2 pos, size;
    } clouds[] = {{{-620, 330}, {360, 90}}, {{-470, 380}, {200, 110}}, {{560, 250}, {420, 100}}, {{700, 300}, {220, 120}}};
    for (const auto& c : clouds)
      widgets::MakePanel(root, {.name = "Cloud", .place = {.size = c.size, .position = c.pos}, .color = palette::CLOUD,
                                .cornerRadius = c.size.y * 0.5f, .raycastTarget = false});
    const widgets::Place titlePlace{.anchor = {0.5f, 0.62f}, .size = {1600, 300}};
    widgets::MakeLabel(root, {.name = "TitleShadow", .text = "Ragwing", .place = {.anchor = titlePlace.anchor, .size = titlePlace.size, .position = {8, -10}},
                              .fontSize = 230, .color = palette::SHADOW, .bold = true});
    widgets::MakeLabel(root, {.name = "Title", .text = "Ragwing", .place = titlePlace, .fontSize = 230, .color = palette::PAPER,
                              .bold = true});
    widgets::MakeLabel(root, {.name = "Prompt", .text = "Tap to start", .place = {.anchor = {0.5f, 0.22f}, .size = {1200, 100}},
                              .fontSize = 64});
  }

  // --- until the menus exist, the prompt starts the world sandbox: a tap anywhere, or a key ---
  {
    auto& canvas = widgets::MakeCanvas(scene, {.name = "StartCanvas", .sortingOrder = 1});
    auto& area = widgets::MakePanel(canvas.gameObject(),
                                    {.name = "StartArea", .place = {.fill = true}, .color = palette::PAPER.WithAlpha(0)});
    area.gameObject().AddComponent<engine::Button>().onClick.Wire(StartSandbox);
    area.gameObject().AddComponent<StartOnPress>();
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
