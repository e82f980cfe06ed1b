#include <string>

#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/scenes/BootObjects.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "content/world/MainCamera.h"
#include "engine/core/Engine.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/player/StartOnPress.h"

namespace content {
namespace {

void StartSandbox() { engine::Engine::Current().Scenes().LoadScene(WORLD_TEST_SCENE); }

}  // namespace

void BuildWelcomePage(engine::Scene& scene) {
  // The loader (the player's record into the shared assets before anything else uses them) and
  // the sound table, both kept for the whole run.
  MakeBootObjects(scene);
  scene.CreateObject("Welcome");

  // --- Title screen: sky gradient, the game's name in large letters, a prompt ---
  {
    MakeMainCamera(scene, {.background = palette::SKY_TOP});

    auto& canvas = widgets::MakeCanvas(scene, {.name = "TitleCanvas"});
    auto& root = canvas.gameObject();
    widgets::MakeSky(root);
    // A few clouds drifting nowhere: rounded shapes in the sky's upper half.
    struct Cloud {
      engine::Vec2 pos, size;
    } clouds[] = {{{-620, 330}, {360, 90}}, {{-470, 380}, {200, 110}}, {{560, 250}, {420, 100}}, {{700, 300}, {220, 120}}};
    for (const auto& c : clouds)
      widgets::MakePanel(root, {.name = "Cloud",
                                .place = {.size = c.size, .position = c.pos},
                                .color = palette::CLOUD,
                                .cornerRadius = c.size.y * 0.5f,
                                .raycastTarget = false});
    // The title over its shadow, a little down and to the right.
    for (bool shadow : {true, false})
      widgets::MakeLabel(root, {.name = shadow ? "TitleShadow" : "Title",
                                .text = "Ragwing",
                                .place = {.anchor = {0.5f, 0.62f},
                                          .size = {1600, 300},
                                          .position = shadow ? engine::Vec2{8, -10} : engine::Vec2{}},
                                .fontSize = 230,
                                .color = shadow ? palette::SHADOW : palette::PAPER,
                                .bold = true});
    widgets::MakeLabel(root, {.name = "Prompt",
                              .text = "Tap to start",
                              .place = {.anchor = {0.5f, 0.22f}, .size = {1200, 100}},
                              .fontSize = 64});
  }

  // --- until the menus exist, the prompt starts the world sandbox: a tap anywhere, or a key ---
  {
    auto& canvas = widgets::MakeCanvas(scene, {.name = "StartCanvas", .sortingOrder = 1});
    auto& area = widgets::MakePanel(
        canvas.gameObject(), {.name = "StartArea", .place = {.fill = true}, .color = palette::PAPER.WithAlpha(0)});
    area.gameObject().AddComponent<engine::Button>().onClick.Wire(StartSandbox);
    area.gameObject().AddComponent<game::StartOnPress>().onPress.Wire(StartSandbox);
  }

  // --- audio: the menu music ---
  {
    AudioCatalogue& audio = AudioAssets();
    auto& events = scene.CreateObject("PlayAudioEvent").AddComponent<game::PlayAudioEvent>();
    events.snapshots = {audio.normal, audio.muffled, audio.silent};
    events.onStart.Wire(engine::Ref<game::PlayAudioEvent>(events), &game::PlayAudioEvent::StartMusic,
                        std::string(MENU_MUSIC));
  }
}

}  // namespace content
