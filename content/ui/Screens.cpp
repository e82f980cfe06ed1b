/*
 * Assembles what menu and play scenes share: screens, music, the fader and pieces of the HUD.
 * MakeMenuScene lays the base and returns the canvas object that screens made with MakeScreen go
 * under; SwitchScreens then supplies the callbacks that swap them. The callbacks outlive the
 * functions that make them, so they hold engine::Ref handles and test them when they run.
 */
#include "content/ui/Screens.h"

#include "content/audio/AudioCatalogue.h"
#include "content/scenes/BootObjects.h"
#include "content/ui/Fader.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "content/world/MainCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/scoring/ShowTextOfInteger.h"

namespace content {

// Each screen fills its parent, so screens under one canvas lie on top of each other: make all but
// the first with shown = false and swap them through SwitchScreens.
game::MenuNavigation& MakeScreen(engine::GameObject& parent, const ScreenDef& def) {
  engine::GameObject& screen = parent.scene().CreateObject(def.name, &parent);
  engine::RectTransform::Require(screen).Stretch();
  screen.AddComponent<engine::CanvasGroup>();
  auto& navigation = screen.AddComponent<game::MenuNavigation>();
  // A hidden screen still returns its navigation, so it can be wired before it is first shown.
  if (!def.shown) screen.SetActive(false);
  return navigation;
}

std::function<void()> SwitchScreens(engine::GameObject& from, engine::GameObject& to) {
  // Handles instead of plain references, which would dangle if a screen were destroyed before the
  // press. If one is gone, the other is still switched.
  return [from = engine::Ref<engine::GameObject>(from), to = engine::Ref<engine::GameObject>(to)] {
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);  // enabled last: the screen in front
  };
}

void KeepMenuMusic(engine::Scene& scene) { PlaySceneMusic(scene, MENU_MUSIC); }

game::PlayAudioEvent& PlaySceneMusic(engine::Scene& scene, const char* music) {
  AudioCatalogue& audio = AudioAssets();
  auto& events = scene.CreateObject("PlayAudioEvent").AddComponent<game::PlayAudioEvent>();
  events.snapshots = {audio.normal, audio.muffled, audio.silent};
  // Runs on start, not here, so the name is copied into a string of its own. Only sounds in the
  // music mixer group are stopped, so effects play on.
  events.onStart.Wire([e = engine::Ref<game::PlayAudioEvent>(events), name = std::string(music),
                       group = engine::Ref<engine::AudioMixerGroup>(audio.music)] {
    if (!e) return;
    // One music at a time: what the last scene played stops, unless it is this one.
    if (game::SoundController* c = e->soundController.get())
      for (auto& [key, sound] : c->soundsD)
        if (key != name && group && sound.audioMixerGroup.get() == group.get())
          if (engine::AudioSource* source = sound.audioSource.get()) source->Stop();
    // The loop has spared the entry with this name, so two scenes in a row with the same music
    // don't cut it.
    e->StartMusic(name);
    // Back from a muffled end of a run or pause.
    e->ToSnapshot0(0.5f);
  });
  return events;
}

MenuSceneParts MakeMenuScene(engine::Scene& scene, const std::string& canvasName) {
  MakeBootObjects(scene);
  MakeMainCamera(scene, {.background = palette::SKY_TOP});
  MenuSceneParts parts;
  parts.root = &widgets::MakeCanvas(scene, {.name = canvasName}).gameObject();
  widgets::MakeSky(*parts.root);
  KeepMenuMusic(scene);
  // Its canvas has order 100 against the menu canvas's default 0, so the cover lies over the whole
  // menu.
  parts.fader = &MakeSceneFader(scene);
  return parts;
}

engine::GameObject& MakePlayHud(engine::Scene& scene, game::SceneFader& fader, const std::string& key) {
  // Over the controls (5) and the press-anywhere jump (3), so its button keeps its presses.
  engine::GameObject& hud = widgets::MakeCanvas(scene, {.name = "PlayHud", .sortingOrder = 6}).gameObject();
  auto toMenu = [f = engine::Ref<game::SceneFader>(fader)] {
    if (f) f->GoToMenu();
  };
  widgets::MakeMenuButton(hud, {.name = "Leave",
                                .key = key,
                                .place = {.anchor = {1, 1}, .size = {240, 90}, .position = {-150, -75}},
                                .fontSize = 40})
      .onClick.Wire(toMenu);
  game::MenuNavigation& nav = MakeScreen(hud, {.name = "PlayScreen"});
  // Going back is wired separately below, so it still leaves the scene with this turned off.
  nav.navigate = false;
  nav.onBack.Wire(toMenu);
  return hud;
}

engine::GameObject& MakeCounter(engine::GameObject& parent, const CounterDef& def) {
  constexpr engine::Vec2 SIZE{260, 96};
  // The palette's panel colour is translucent; alpha 1 makes the plate opaque, so the number stays
  // readable over the world.
  engine::Image& plate =
      widgets::MakePanel(parent, {.name = def.name,
                                  .place = {.anchor = def.anchor, .size = SIZE, .position = def.position},
                                  .color = palette::PANEL.WithAlpha(1),
                                  .cornerRadius = SIZE.y / 2,
                                  .raycastTarget = false});
  engine::GameObject& o = plate.gameObject();
  // The centre of the plate's round left end: -130 + 48 = -82. A 64 coin there keeps 16 units to
  // the left edge, a 72 star 12.
  const engine::Vec2 iconAt{-SIZE.x / 2 + SIZE.y / 2, 0};
  if (def.coin)
    icons::MakeCoin(o, iconAt, 64);
  else
    icons::MakeStar(o, iconAt, 72, palette::ACCENT);
  // The label is 260 - 96 - 20 = 144 wide around x = 48, so it runs from -24 to 120: clear of the
  // icon and 10 short of the plate's right edge.
  engine::TextLabel& number =
      widgets::MakeLabel(o, {.name = "Amount",
                             .text = "0",
                             .place = {.size = {SIZE.x - SIZE.y - 20, SIZE.y}, .position = {SIZE.y / 2, 0}},
                             .fontSize = 52,
                             .color = palette::PAPER,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bold = true});
  number.gameObject().AddComponent<game::ShowTextOfInteger>().variable = def.variable;
  return o;
}

}  // namespace content
