// The play scenes the menus lead to, as they stand until the modes are built on them: 2Gameplay,
// where a hand-made level is played (the level's own scene is added to it), each level's scene,
// and 4PointsLevel, the endless mode. Each has its fader and its way back to the menu.
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/scenes/PlayRig.h"
#include "content/ui/Fader.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "content/world/Ground.h"
#include "content/world/Parallax.h"
#include "game/scenes/JumpLevelNameScript.h"

namespace content {

void BuildGameplay(engine::Scene& scene) {
  // --- the character on flat ground; a crash plays the level again ---
  PlayRig rig = MakePlayRig(scene, {.cameraOffset = {5, -1}});
  MakeGround(scene, {.top = {60, 0}, .size = {160, 10}, .material = Assets().surface});
  engine::Camera& cam = *rig.camera;
  MakeSkyLayer(scene, cam);
  MakeHillsLayer(scene, cam);

  // --- the level's title, the way back, music, fader ---
  game::SceneFader& fader = MakeSceneFader(scene);
  engine::GameObject& hud = MakePlayHud(scene, fader, "pause.menu");
  widgets::MakeLabel(hud, {.name = "LevelTitle",
                           .place = {.anchor = {0.5f, 1}, .size = {1100, 110}, .position = {0, -75}},
                           .fontSize = 64,
                           .color = palette::PAPER,
                           .bold = true})
      .gameObject()
      .AddComponent<game::JumpLevelNameScript>()
      .LevelContainer = Assets().levelContainer;
  KeepMenuMusic(scene);
}

void BuildLevelScene(engine::Scene& scene) {
  // Added to 2Gameplay by its fader; it holds the level's own things once levels are built.
  scene.CreateObject(scene.Name());
}

void BuildPointsLevel(engine::Scene& scene) {
  BuildEndlessWorld(scene);
  game::SceneFader& fader = MakeSceneFader(scene);
  MakePlayHud(scene, fader, "pause.menu");
  KeepMenuMusic(scene);
}

}  // namespace content
