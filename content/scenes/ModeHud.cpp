/*
 * Builds what a play mode shows over the game, all under one canvas: the play displays with their
 * pause button, the pause menu and the result panel. Buttons and back actions go to one shared
 * GamePause or to the scene fader, and the RunOver event swaps the displays for the result. The
 * lambdas test their Ref handles before use. MakeModeMusic comes after MakeModeHud, as it needs
 * the GamePause made there.
 */
#include "content/scenes/ModeHud.h"

#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "content/audio/AudioCatalogue.h"
#include "content/scenes/MenuScreens.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/ui/CanvasFader.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/PauseMenuScript.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr float PAUSE_FADE = 0.15f;   // the pause menu's fade, real seconds
constexpr float RESULT_FADE = 0.35f;  // the result panel's, game seconds

// The pause menu's look, driven by its "open" parameter on real time (the game clock stands
// still while it is open): the menu's canvas group fades in and out.
std::shared_ptr<const engine::AnimatorController> PauseAnimator() {
  // Built on the first call and shared by later menus. The clips keep no menu of their own: the
  // object to fade is passed in when a track is applied.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"open", engine::AnimatorParameterType::Bool}};
    // A straight line between two alphas: Opening goes from 0 to 1 in 0.15 s, so it is at 0.5
    // after 0.075 s. Equal ends, as in Closed, hold the alpha still.
    auto fade = [](const char* name, float from, float to) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->length = PAUSE_FADE;
      clip->tracks.push_back({engine::Curve::Linear(0, from, PAUSE_FADE, to), [](GameObject& o, float a) {
                                if (auto* g = o.GetComponent<engine::CanvasGroup>()) g->alpha = a;
                              }});
      return clip;
    };
    // Closed serves only until the first opening, as no transition leads back to it. After that
    // the menu alternates between Opening and Closing, which ends at the same alpha 0.
    c->states.push_back({"Closed", fade("Closed", 0, 0), 1, {{"Opening", {{"open", engine::ConditionMode::If}}}}});
    c->states.push_back({"Opening", fade("Opening", 0, 1), 1, {{"Closing", {{"open", engine::ConditionMode::IfNot}}}}});
    c->states.push_back({"Closing", fade("Closing", 1, 0), 1, {{"Opening", {{"open", engine::ConditionMode::If}}}}});
    return c;
  }();
  return controller;
}

// A dark veil over the play and a card in the middle of `screen`.
GameObject& Card(GameObject& screen, Vec2 size) {
  widgets::MakePanel(screen, {.name = "Veil", .place = {.fill = true}, .color = palette::SHADOW});
  return widgets::MakePanel(screen, {.name = "Card", .place = {.size = size}, .color = palette::PANEL, .cornerRadius = 48})
      .gameObject();
}

engine::Button& PauseButton(GameObject& parent) {
  engine::Button& button = widgets::MakeButton(
      parent, {.name = "PauseButton", .place = {.anchor = {1, 1}, .size = {110, 110}, .position = {-85, -75}}});
  // Bars 18 wide centred at -16 and 16 leave a gap of 14 between them. They are not raycast
  // targets, so a press on a bar still reaches the button.
  for (float x : {-16.0f, 16.0f})
    widgets::MakePanel(button.gameObject(), {.name = "Bar",
                                             .place = {.size = {18, 50}, .position = {x, 0}},
                                             .color = palette::INK,
                                             .cornerRadius = 6,
                                             .raycastTarget = false});
  return button;
}

game::GamePause& PauseMenu(GameObject& canvas, const ModeHudDef& def) {
  engine::Scene& scene = canvas.scene();
  GameObject& menuObject = scene.CreateObject("PauseMenu", &canvas);
  engine::RectTransform::Require(menuObject).Stretch();
  menuObject.AddComponent<engine::CanvasGroup>().alpha = 0;
  menuObject.AddComponent<engine::Animator>(PauseAnimator()).unscaledTime = true;
  auto& menu = menuObject.AddComponent<game::PauseMenuScript>();

  game::MenuNavigation& screen = MakeScreen(menuObject, {.name = "PauseScreen", .shown = false});
  menu.mainPanel = screen.gameObject();
  GameObject& card = Card(screen.gameObject(), {640, 620});
  widgets::MakeLabel(card, {.name = "PauseTitle",
                            .key = "pause.title",
                            .place = {.anchor = {0.5f, 1}, .size = {600, 120}, .position = {0, -90}},
                            .fontSize = 80,
                            .color = palette::PAPER,
                            .bold = true});
  // Three buttons of 100 with two gaps of 24 take 348 of the 360 units; a fourth would need 472
  // and no longer fit.
  widgets::VerticalStack column = widgets::MakeVerticalStack(
      card, {.name = "Choices", .place = {.size = {460, 360}, .position = {0, -60}}, .spacing = 24});
  auto choice = [&](const char* name, const char* key) -> engine::Button& {
    return widgets::MakeMenuButton(column.Object(), {.name = name, .key = key, .place = column.Next(100)});
  };
  engine::Button& resume = choice("Resume", "pause.resume");
  engine::Button& restart = choice("Restart", "pause.restart");
  engine::Button& leave = choice("Menu", "pause.menu");
  screen.firstSelected = resume;

  auto& pause = canvas.AddComponent<game::GamePause>();
  pause.menu = menu;
  if (def.player) pause.frozen.emplace_back(*def.player);
  Ref<game::GamePause> p(pause);
  resume.onClick.Wire(p, &game::GamePause::Resume);
  screen.onBack.Wire(p, &game::GamePause::Resume);
  // Out of the pause first: the fade runs on the game clock.
  restart.onClick.Wire([p, again = def.restart] {
    if (p) p->Resume();
    // A copy of the function, as `def` may be gone when the button is pressed. If it is empty,
    // Restart only resumes.
    if (again) again();
  });
  leave.onClick.Wire([p, f = Ref<game::SceneFader>(def.fader)] {
    if (p) p->Resume();
    if (f) f->GoToMenu();
  });
  return pause;
}

}  // namespace

// The pause is made early because the pause button, the play screen and the RunOver response all
// refer to it. The returned pointers own nothing and hold only while the scene's objects exist.
ModeHud MakeModeHud(engine::Scene& scene, const ModeHudDef& def) {
  ModeHud hud;
  // Over the controls (5) and the press-anywhere jump (3), so its buttons keep their presses.
  GameObject& canvas = widgets::MakeCanvas(scene, {.name = "ModeHud", .sortingOrder = 6}).gameObject();
  Ref<game::SceneFader> fader(def.fader);
  GameObject& displays = scene.CreateObject("PlayDisplays", &canvas);
  engine::RectTransform::Require(displays).Stretch();
  hud.displays = &displays;

  // --- play: the pause button, and going back pauses ---
  game::GamePause& pause = PauseMenu(canvas, def);
  hud.pause = &pause;
  Ref<game::GamePause> p(pause);
  PauseButton(displays).onClick.Wire(p, &game::GamePause::Toggle);
  game::MenuNavigation& play = MakeScreen(canvas, {.name = "PlayScreen"});
  play.navigate = false;  // the stick and Space are the character's
  play.onBack.Wire(p, &game::GamePause::Toggle);

  // --- the result panel, faded in when the run is over ---
  GameObject& result = scene.CreateObject("ResultPanel", &canvas);
  engine::RectTransform::Require(result).Stretch();
  result.AddComponent<engine::CanvasGroup>();
  auto& resultFader = result.AddComponent<game::CanvasFader>();
  resultFader.enabledOnStart = false;
  // The panel's parts start with the scene (hidden by the fader), so that what the run's end sets
  // on them stays; only its keys wait for the result.
  GameObject& card = Card(result, RESULT_CARD);
  game::MenuNavigation& screen = MakeScreen(result, {.name = "ResultScreen", .shown = false});
  screen.onBack.Wire(fader, &game::SceneFader::GoToMenu);
  hud.resultCard = &card;
  engine::TextLabel& title = widgets::MakeLabel(
      card, {.name = "ResultTitle",
             .key = def.resultTitleKey,
             .place = {.anchor = {0.5f, 1}, .size = {RESULT_CARD.x - 80, 120}, .position = {0, -80}},
             .fontSize = 76,
             .color = palette::PAPER,
             .bold = true});
  hud.resultTitle = title.gameObject().GetComponent<game::LocalisedText>();

  // The centres lie at -(380 / 2 + 20) = -210 and at 210, so the buttons are 40 apart; 110 / 2 +
  // 50 = 105 above the card's bottom edge leaves 50 below them.
  constexpr Vec2 BUTTON{380, 110};
  engine::Button& again = widgets::MakeMenuButton(
      card, {.name = "RestartButton",
             .key = "pause.restart",
             .place = {.anchor = {0.5f, 0}, .size = BUTTON, .position = {-BUTTON.x / 2 - 20, BUTTON.y / 2 + 50}}});
  // With no restart given, the button gets no action here, and the mode can wire its own through
  // hud.restartButton.
  if (def.restart) again.onClick.Wire(def.restart);
  hud.restartButton = &again;
  widgets::MakeMenuButton(card, {.name = "MenuButton",
                                 .key = "pause.menu",
                                 .place = {.anchor = {0.5f, 0}, .size = BUTTON, .position = {BUTTON.x / 2 + 20, BUTTON.y / 2 + 50}}})
      .onClick.Wire(fader, &game::SceneFader::GoToMenu);
  screen.firstSelected = again;

  auto& shown = result.AddComponent<game::GameEventListener>();
  shown.Event = Assets().runOver;
  shown.Response.Wire([p, s = Ref<GameObject>(screen.gameObject()), f = Ref<game::CanvasFader>(resultFader),
                       d = Ref<GameObject>(displays)] {
    // Hiding the displays takes away the pause button, but the play screen hangs on the canvas and
    // its back action stays wired to Toggle. So the pause itself has to be forbidden too.
    if (p) p->Forbid();
    if (d) d->SetActive(false);
    if (s) s->SetActive(true);
    if (f) f->FadeIn(RESULT_FADE);
  });
  // Handed out with the response above already wired, so a refresh that the mode adds comes after
  // the panel's screen has been switched on.
  hud.onResult = &shown;
  hud.resultRoot = &result;
  return hud;
}

void MakeModeMusic(engine::Scene& scene, const char* music, game::GamePause& pause) {
  game::PlayAudioEvent& audio = PlaySceneMusic(scene, music);
  Ref<game::PlayAudioEvent> a(audio);
  // Death and the end of the run pass this whole; pausing and resuming pass a third of it, 0.6 / 3
  // = 0.2.
  constexpr float MUFFLE = 0.6f;
  pause.OnPaused.Wire(a, &game::PlayAudioEvent::ToSnapshot1, MUFFLE / 3);
  pause.OnResumed.Wire([a, dead = Ref<game::BoolVariable>(Assets().isDead)] {
    // A pause can fall between the death and RunOver, which comes a moment later; resuming then
    // must leave the music muffled. An empty flag reference counts as alive.
    if (a && !(dead && dead->Value())) a->ToSnapshot0(MUFFLE / 3);
  });
  GameObject& o = audio.gameObject();
  // Each event needs its own listener, since a listener holds one Event. RunOver is there for runs
  // that end without a death, as at a goal; after a death it asks for the same snapshot again.
  for (game::GameEvent* e : {&static_cast<game::GameEvent&>(Assets().playerDied), &static_cast<game::GameEvent&>(Assets().runOver)}) {
    auto& listener = o.AddComponent<game::GameEventListener>();
    listener.Event = *e;
    listener.Response.Wire(a, &game::PlayAudioEvent::ToSnapshot1, MUFFLE);
  }
}

}  // namespace content
