// 2Gameplay: where a hand-made level is played. It holds what every level shares: the character at
// the level's start, the camera that follows it and shakes at a crash, the background, the
// controls, the music, and the screen: the level's title, its score, stars and progress, the pause
// menu, and the result panel (score, stars, best, coins; Restart, or Next level after a full score;
// Menu). Its fader adds the level's own scene, which brings the level's things and its controller.
#include <algorithm>
#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/levels/LevelWorld.h"
#include "content/scenes/LevelPlay.h"
#include "content/scenes/ModeHud.h"
#include "content/scenes/PlayRig.h"
#include "content/scenes/ResultWidgets.h"
#include "content/ui/Fader.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "content/world/Effects.h"
#include "content/world/Parallax.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scenes/JumpLevelNameScript.h"
#include "game/scoring/HighscoreScript.h"
#include "game/scoring/ProgressBarScript.h"
#include "game/scoring/ShowTextOf.h"
#include "game/scoring/StarsScript.h"
#include "game/ui/RestartButtonScript.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// The top left: the score as a percentage, its three stars, a bar that fills towards it, the best.
void ScorePlate(GameObject& canvas) {
  Catalogue& assets = Assets();
  constexpr Vec2 PLATE{560, 230};
  GameObject& plate = MakeScorePlate(canvas, "ScorePlate", PLATE);
  widgets::MakeLabel(plate, {.name = "Score",
                             .text = "0%",
                             .place = {.anchor = {0, 0.5f}, .size = {230, 100}, .position = {145, 52}},
                             .fontSize = 72,
                             .color = palette::PAPER,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bold = true})
      .gameObject()
      .AddComponent<game::ShowTextOf>()
      .variable = assets.currentScore;
  StarRow(plate, {.position = {115, 52}, .size = 64, .refreshOn = assets.currentScoreChanged});

  constexpr Vec2 BAR{PLATE.x - 60, 26};
  GameObject& track = widgets::MakePanel(plate, {.name = "ProgressTrack",
                                                 .place = {.size = BAR, .position = {0, -14}},
                                                 .color = palette::STAR_OFF,
                                                 .cornerRadius = BAR.y / 2,
                                                 .raycastTarget = false})
                          .gameObject();
  engine::Image& bar = widgets::MakePanel(track, {.name = "ProgressBar",
                                                  .place = {.fill = true},
                                                  .color = palette::ACCENT,
                                                  .raycastTarget = false});
  bar.type = engine::ImageType::Filled;
  bar.SetFillAmount(0);
  bar.gameObject().AddComponent<game::ProgressBarScript>().currentScore = assets.currentScore;
  BestLine(plate, {.position = {-60, -70}, .fontSize = 40, .levelBest = true, .refreshOn = assets.levelHighScoreChanged});
}

// The level's title, on a plate of its own so that it reads over any sky: shown as the level
// starts, gone a few seconds later, so that it never sits in the way of the play or the score.
std::shared_ptr<const engine::AnimatorController> TitleAnimator() {
  static const auto controller = [] {
    constexpr float SHOWN = 3.5f, FADE = 0.8f;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Title";
    clip->length = SHOWN + FADE;
    clip->tracks.push_back({engine::Curve({{0, 1, 0, 0}, {SHOWN, 1, 0, 0}, {SHOWN + FADE, 0, 0, 0}}),
                            [](GameObject& o, float a) {
                              if (auto* g = o.GetComponent<engine::CanvasGroup>()) g->alpha = a;
                            }});
    auto c = std::make_shared<engine::AnimatorController>();
    c->states.push_back({"Title", clip, 1, {}});
    return c;
  }();
  return controller;
}

void Title(GameObject& canvas) {
  GameObject& plate = widgets::MakePanel(canvas, {.name = "TitlePlate",
                                                  .place = {.anchor = {0.5f, 1}, .size = {860, 130}, .position = {0, -340}},
                                                  .color = palette::PANEL,
                                                  .cornerRadius = 65,
                                                  .raycastTarget = false})
                          .gameObject();
  plate.AddComponent<engine::CanvasGroup>();
  plate.AddComponent<engine::Animator>(TitleAnimator());
  widgets::MakeLabel(plate, {.name = "LevelTitle",
                             .place = {.size = {820, 130}},
                             .fontSize = 72,
                             .color = palette::PAPER,
                             .bold = true})
      .gameObject()
      .AddComponent<game::JumpLevelNameScript>()
      .LevelContainer = Assets().levelContainer;
}

// The result: the score, its stars, the best, the coins; the title says whether the goal was reached;
// Restart becomes Next level after a full score when there is a next level.
void LevelResult(const ModeHud& hud, game::SceneFader& fader, const game::LevelSO* level) {
  Catalogue& assets = Assets();
  GameObject& card = *hud.resultCard;
  widgets::MakeLabel(card, {.name = "ResultScore",
                            .text = "0%",
                            .place = {.size = {500, 140}, .position = {0, 180}},
                            .fontSize = 120,
                            .color = palette::PAPER,
                            .bold = true})
      .gameObject()
      .AddComponent<game::ShowTextOf>()
      .variable = assets.currentScore;
  game::StarsScript& stars = StarRow(card, {.position = {0, 60}, .size = 110});
  game::HighscoreScript& best = BestLine(card, {.position = {0, -45}, .fontSize = 48, .levelBest = true});
  NewBestBadge(card, *hud.resultRoot, {330, -45});
  CoinsEarned(card, {0, -130});

  game::GameEventListener& shown = *hud.onResult;
  shown.Response.Wire(Ref<game::StarsScript>(stars), &game::StarsScript::RefreshStars);
  shown.Response.Wire(Ref<game::HighscoreScript>(best), &game::HighscoreScript::UpdateText);

  // The goal reached: the title says so.
  auto& complete = hud.resultRoot->AddComponent<game::GameEventListener>();
  complete.Event = assets.levelComplete;
  complete.Response.Wire([title = Ref<game::LocalisedText>(*hud.resultTitle)] {
    if (!title) return;
    title->key = "level.complete";
    title->SetText(title->key);
  });

  game::LevelSO* next = level ? NextLevel(*level) : nullptr;
  if (!next) return;
  auto& swap = hud.restartButton->gameObject().AddComponent<game::RestartButtonScript>();
  swap.scoreVariable = assets.currentScore;
  swap.key = "level.next";
  // A next level still locked (stars missed earlier) is chosen from the menu's list instead.
  swap.btnEvt.Wire([f = Ref<game::SceneFader>(fader), n = Ref<game::LevelSO>(*next),
                    stars = Ref<game::IntVariable>(assets.totalStars)] {
    if (!f) return;
    if (n && stars && stars->Value() >= n->requiredStars)
      f->FadeTo(n);
    else
      f->GoToMenu();
  });
  shown.Response.Wire(Ref<game::RestartButtonScript>(swap), &game::RestartButtonScript::UpdateButton);
}

}  // namespace

void BuildGameplay(engine::Scene& scene) {
  Catalogue& assets = Assets();
  game::LevelSO* level = LevelToPlay();
  const LevelDef* def = level ? LevelDefNamed(level->Name()) : nullptr;

  // --- the character at the level's start, followed by the camera; the playing area is the
  // level's own, with room around it: past that lies nothing of the level ---
  PlayRigDef rigDef{.start = def ? def->start : Vec2{}, .cameraOffset = {5, -1}, .restartAfterDeath = false};
  if (def) {
    constexpr float AREA_MARGIN = 20;
    const LevelExtent extent = MeasureLevel(*def);
    rigDef.areaMin = extent.min - Vec2{AREA_MARGIN, AREA_MARGIN} - def->start;
    rigDef.areaMax = extent.max + Vec2{AREA_MARGIN, AREA_MARGIN} - def->start;
  }
  PlayRig rig = MakePlayRig(scene, rigDef);
  // The far layers stand on the level's lowest ground, so that they stay behind it all the way down.
  float lowest = 0;
  if (def)
    for (const GroundDef& g : def->ground)
      for (Vec2 p : g.outline) lowest = std::min(lowest, p.y);
  engine::Camera& cam = *rig.camera;
  MakeSkyLayer(scene, cam);
  MakeMountainsLayer(scene, cam, {0.9f, lowest - 30, -40});
  MakeCloudsLayer(scene, cam);
  MakeHillsLayer(scene, cam, {0.6f, lowest - 30, -30});
  MakeSmokeTrails(scene, *rig.character.torso, assets.smokeShop);

  // --- the screen ---
  game::SceneFader& fader = MakeSceneFader(scene);
  Ref<game::SceneFader> f(fader);
  ModeHud hud = MakeModeHud(scene, {.fader = &fader,
                                    .player = rig.character.controller,
                                    .restart = [f] {
                                      if (f) f->ReloadScene();
                                    }});
  ScorePlate(*hud.displays);
  Title(*hud.displays);
  LevelResult(hud, fader, level);
  MakeModeMusic(scene, GAMEPLAY_MUSIC, *hud.pause);
}

}  // namespace content
