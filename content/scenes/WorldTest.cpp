// WorldTest: the world sandbox. The character jumps off a ledge and flies over two leapfrogging
// terrain blocks, seen by a camera that follows and zooms with speed, in front of parallax layers,
// trailing the equipped smoke, with arrows to golden stars off screen and the sun's lens flare.
#include <functional>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/Character.h"
#include "content/character/CharacterLook.h"
#include "content/scenes/RestartAfterDeath.h"
#include "content/ui/Palette.h"
#include "content/world/Effects.h"
#include "content/world/Parallax.h"
#include "content/world/TerrainBlock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameEventListener.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/LimitArea.h"

namespace content {
namespace {

// A top-right corner a little above the highest ground, left of the first block's middle.
constexpr engine::Vec2 LEDGE_TOP_RIGHT{-8, 8};

// The run ends: the flag the world reads, the event the camera shakes on, and a fresh start soon.
std::function<void()> EndRun(engine::Ref<RestartAfterDeath> restart) {
  return [restart] {
    Catalogue& a = Assets();
    a.isDead.SetValue(true);
    a.playerDied.Raise();
    if (restart) restart->PlayerDied();
  };
}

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

// The launch ledge: a block of earth with a grass top, standing out of the ground at the start.
void Ledge(engine::Scene& scene, engine::Vec2 topRight, engine::Vec2 size) {
  auto& o = scene.CreateObject("Ledge");
  o.SetLayer(GROUND_LAYER);
  o.SetTag("Ground");
  o.transform().SetPosition({topRight.x - size.x / 2, topRight.y - size.y / 2, 0});
  engine::BoxColliderDef d;
  d.size = size;
  d.material = &Assets().surface;
  o.AddComponent<engine::BoxCollider>(d);
  auto& earth = o.AddComponent<engine::SpriteRenderer>();
  earth.sprite = look::Block(size, 0.3f);
  earth.color = palette::GROUND;
  earth.sortingOrder = 3;
  auto& top = scene.CreateObject("Grass", &o);
  top.transform().SetLocalPosition({0, size.y / 2 - 0.12f, 0});
  auto& grass = top.AddComponent<engine::SpriteRenderer>();
  grass.sprite = look::Block({size.x, 0.3f}, 0.15f);
  grass.color = palette::GRASS;
  grass.sortingOrder = 4;
}

}  // namespace

void BuildWorldTest(engine::Scene& scene) {
  Catalogue& assets = Assets();
  assets.isDead.SetValue(false);

  // --- the character on the launch ledge, with its controls; a crash ends the run and restarts it ---
  Ledge(scene, LEDGE_TOP_RIGHT, {14, 18});
  game::ControlsManager& controls = MakeControls(scene, assets.controlSettings);
  auto& restart = scene.CreateObject("Director").AddComponent<RestartAfterDeath>();
  restart.scene = WORLD_TEST_SCENE;
  CharacterWiring wiring;
  wiring.controls = controls;
  wiring.isFlying = assets.isFlying;
  wiring.isDead = assets.isDead;
  wiring.onPlayerDied = EndRun(restart);
  Character character = MakeCharacter(scene, LEDGE_TOP_RIGHT - engine::Vec2{2.5f, 0}, wiring);
  MakeTapToJump(scene, character);
  engine::GameObject& body = *character.torso;

  // --- camera: follows the body, widens with speed, shakes when the player dies ---
  auto& camObj = scene.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  // Ahead of the body and a little below it: the ground ahead stays in view.
  camObj.transform().SetPosition({body.transform().Position().x + 5, body.transform().Position().y - 4, -10});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.SetOrthographicSize(7);
  auto& follow = camObj.AddComponent<game::CameraFollow>();  // before the shake: it keeps the shake's offsets
  follow.objectToFollow = body;
  auto& shake = camObj.AddComponent<game::CameraShake>();
  auto& onDied = camObj.AddComponent<game::GameEventListener>();
  onDied.Event = assets.playerDied;
  onDied.Response.Wire(engine::Ref<game::CameraShake>(shake), &game::CameraShake::Shake);

  // --- background: sky with the sun, mountains, clouds, hills ---
  MakeSkyLayer(scene, cam);
  MakeMountainsLayer(scene, cam);
  MakeCloudsLayer(scene, cam);
  MakeHillsLayer(scene, cam);

  // --- endless ground: two blocks one width apart, each with a limit area below it ---
  for (int i = 0; i < 2; ++i) {
    TerrainBlockDef def;
    def.position = {static_cast<float>(def.size * i), 0};
    def.offset = static_cast<float>(i);
    def.target = body;
    auto& block = MakeTerrainBlock(scene, def);
    LimitBelow(scene, block, static_cast<float>(def.size), wiring.onPlayerDied);
  }

  // --- the equipped smoke trail follows the body ---
  MakeSmokeTrails(scene, body, assets.smokeShop);

  // --- golden stars along the way, with arrows to those off screen ---
  const engine::Vec2 stars[] = {{30, 17}, {62, 24}, {95, 8}, {130, 20}, {175, 26}, {230, 14}, {290, 22}};
  for (engine::Vec2 p : stars) MakeStarTarget(scene, p);
  MakeTargetArrows(scene, body, 3, 45);

  // --- the sun's lens flare ---
  if (engine::GameObject* sun = scene.Find("Sun")) MakeLensFlare(scene, cam, *sun);
}

}  // namespace content
