// 5Tutorial: a short guided flight on the real character. From the top of a cliff the hints ask,
// one at a time, to walk, to jump off, and in the air to stretch and then shorten the body's
// springs; each goes on when the player has done it. Then the player is praised and sent back to
// the main menu. A crash before the end starts the tutorial over; Skip (or going back) leaves.
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/scenes/PlayRig.h"
#include "content/ui/Fader.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "content/world/Ground.h"
#include "content/world/Parallax.h"
#include "game/data/GameEventListener.h"
#include "game/scenes/TutorialGuide.h"

namespace content {
namespace {

// The cliff's top right corner: the character starts a few steps from it.
constexpr engine::Vec2 EDGE{0, 12};
constexpr float CLIFF_WIDTH = 40;
constexpr float LOWLAND_LENGTH = 400;

}  // namespace

void BuildTutorial(engine::Scene& scene) {
  // --- the character on the cliff, the camera ahead of it and below: the glide's way in view ---
  PlayRig rig = MakePlayRig(scene, {.start = EDGE - engine::Vec2{6, 0}, .cameraOffset = {6, -3}, .cameraSize = 8});
  Catalogue& assets = Assets();
  MakeGround(scene, {.name = "Cliff",
                     .top = EDGE - engine::Vec2{CLIFF_WIDTH / 2, 0},
                     .size = {CLIFF_WIDTH, EDGE.y + 10},
                     .cornerRadius = 0.3f,
                     .grassHeight = 0.3f,
                     .grassRise = 0.03f,
                     .sortingOrder = 3,
                     .material = assets.surface});
  MakeGround(scene, {.name = "Lowland",
                     .top = {LOWLAND_LENGTH / 2 - CLIFF_WIDTH, 0},
                     .size = {LOWLAND_LENGTH, 10},
                     .material = assets.surface});
  engine::Camera& cam = *rig.camera;
  MakeSkyLayer(scene, cam);
  MakeMountainsLayer(scene, cam);
  MakeCloudsLayer(scene, cam);
  MakeHillsLayer(scene, cam);

  // --- the hints on a plate at the top; Skip beside them ---
  game::SceneFader& fader = MakeSceneFader(scene);
  engine::GameObject& hud = MakePlayHud(scene, fader, "tutorial.skip");
  engine::GameObject& plate =
      widgets::MakePanel(hud, {.name = "LessonPlate",
                               .place = {.anchor = {0.5f, 1}, .size = {1400, 130}, .position = {0, -160}},
                               .color = palette::PANEL,
                               .cornerRadius = 50,
                               .raycastTarget = false})
          .gameObject();
  auto& guide = hud.AddComponent<game::TutorialGuide>();
  guide.keys = {"tutorial.walk", "tutorial.jump", "tutorial.stretch", "tutorial.shorten", "tutorial.done"};
  engine::TextLabel& hint = widgets::MakeLabel(plate, {.name = "Lesson",
                                                       .key = guide.keys[0],
                                                       .place = {.size = {1360, 120}},
                                                       .fontSize = 48,
                                                       .color = palette::PAPER,
                                                       .bold = true});
  guide.hint = hint.GetComponent<game::LocalisedText>();
  guide.player = rig.character.controller;
  guide.controls = rig.controls;
  guide.onFinished.Wire(engine::Ref<game::SceneFader>(fader), &game::SceneFader::GoToMenu);
  auto& died = hud.AddComponent<game::GameEventListener>();
  died.Event = assets.playerDied;
  died.Response.Wire(engine::Ref<game::TutorialGuide>(guide), &game::TutorialGuide::PlayerDied);
  KeepMenuMusic(scene);
}

}  // namespace content
