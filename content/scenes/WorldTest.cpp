// WorldTest: the world sandbox. The character jumps off a ledge and flies over two leapfrogging
// terrain blocks, seen by a camera that follows and zooms with speed, in front of parallax layers,
// trailing the equipped smoke, with arrows to golden stars off screen and the sun's lens flare.
#include <functional>
#include <iterator>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/scenes/EndlessWorld.h"
#include "content/scenes/PlayRig.h"
#include "content/ui/Fader.h"
#include "content/world/Effects.h"
#include "content/world/Ground.h"
#include "content/world/Parallax.h"
#include "content/ui/Widgets.h"
#include "content/world/TerrainBlock.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/SoundController.h"
#include "game/world/Collectable.h"
#include "game/world/CollectedCount.h"
#include "game/world/LimitArea.h"

namespace content {
namespace {

// A top-right corner a little above the highest ground, left of the first block's middle.
constexpr engine::Vec2 LEDGE_TOP_RIGHT{-8, 8};
constexpr engine::Vec2 LEDGE_SIZE{14, 18};

// A trigger under a terrain block that travels with it: whatever falls through the ground ends the run.
void LimitBelow(engine::Scene& scene, engine::GameObject& block, float width, const std::function<void()>& endRun) {
  auto& o = scene.CreateObject("LimitArea", &block);
  o.transform().SetLocalPosition({0, -width / 2 - 6, 0});
  engine::BoxColliderDef d;
  d.size = {width, 8};
  d.isTrigger = true;
  o.AddComponent<engine::BoxCollider>(d);
  o.AddComponent<game::LimitArea>().OnTriggered.Wire(endRun);
}

}  // namespace

PlayRig MakeEndlessWorld(engine::Scene& scene, EndlessUse use) {
  // --- the character on the launch ledge, the camera ahead of it and a little below (the ground ahead in view) ---
  PlayRig rig = MakePlayRig(scene, {.start = LEDGE_TOP_RIGHT - engine::Vec2{2.5f, 0},
                                    .cameraOffset = {4, -3},
                                    .restartAfterDeath = use == EndlessUse::Sandbox});
  engine::GameObject& body = *rig.character.torso;
  MakeGround(scene, {.name = "Ledge",
                     .top = LEDGE_TOP_RIGHT - engine::Vec2{LEDGE_SIZE.x / 2, 0},
                     .size = LEDGE_SIZE,
                     .cornerRadius = 0.3f,
                     .grassHeight = 0.3f,
                     .grassRise = 0.03f,
                     .sortingOrder = 3,
                     .material = Assets().surface});

  // --- background: sky with the sun, mountains, clouds, hills ---
  engine::Camera& cam = *rig.camera;
  MakeSkyLayer(scene, cam);
  MakeMountainsLayer(scene, cam);
  MakeCloudsLayer(scene, cam);
  MakeHillsLayer(scene, cam);

  // --- endless ground: two blocks one width apart, each with a limit area below it; where they
  // start along the noise is random, so each run has its own hills (the same again with --seed) ---
  const float noiseStart = engine::Random::Range(0.0f, 256.0f);
  for (int i = 0; i < 2; ++i) {
    TerrainBlockDef def;
    def.position = {static_cast<float>(def.size * i), 0};
    def.offset = noiseStart + static_cast<float>(i);
    def.target = body;
    auto& block = MakeTerrainBlock(scene, def);
    LimitBelow(scene, block, static_cast<float>(def.size), rig.endRun);
  }

  // --- the equipped smoke trail follows the body ---
  MakeSmokeTrails(scene, body, Assets().smokeShop);

  // --- golden stars along the way to collect, with arrows to those off screen; the sandbox counts
  // them at the top left, where the mode has its points ---
  const engine::Vec2 stars[] = {{30, 17}, {62, 24}, {95, 8}, {130, 20}, {175, 26}, {230, 14}, {290, 22}};
  game::CollectedCount* count = nullptr;
  if (use == EndlessUse::Sandbox) {
    engine::Canvas& hud = widgets::MakeCanvas(scene, {.name = "Hud", .sortingOrder = 4});
    count = &hud.gameObject().AddComponent<game::CollectedCount>();
    count->total = static_cast<int>(std::size(stars));
    count->label = widgets::MakeLabel(hud.gameObject(), {.name = "Stars",
                                                         .place = {.anchor = {0, 1}, .size = {400, 90}, .position = {240, -70}},
                                                         .fontSize = 56,
                                                         .alignment = engine::TextAnchor::MiddleLeft,
                                                         .bold = true});
  }
  for (engine::Vec2 p : stars) {
    auto& star = MakeStarTarget(scene, p, Assets().isDead, body).GetComponent<game::Collectable>()->OnCollected;
    if (count) star.Wire(engine::Ref<game::CollectedCount>(*count), &game::CollectedCount::Collected);
    star.Wire([] {
      if (game::SoundController* sounds = game::SoundController::Instance()) sounds->Play(STAR_SOUND);
    });
  }
  MakeTargetArrows(scene, body, 3, 45);

  // --- the sun's lens flare ---
  if (engine::GameObject* sun = scene.Find("Sun")) MakeLensFlare(scene, cam, *sun);
  return rig;
}

void BuildWorldTest(engine::Scene& scene) {
  MakeEndlessWorld(scene, EndlessUse::Sandbox);
  MakeSceneFader(scene);
}

}  // namespace content
