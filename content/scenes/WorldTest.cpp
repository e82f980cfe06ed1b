// WorldTest: the world sandbox. A flyer is launched over two leapfrogging terrain blocks, seen by a
// camera that follows and zooms with speed, in front of parallax layers, trailing the equipped
// smoke, with arrows to golden stars off screen and the sun's lens flare.
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/world/Effects.h"
#include "content/world/Parallax.h"
#include "content/world/TerrainBlock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameEventListener.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/LimitArea.h"

namespace content {
namespace {

// The run ends: the flag the world reads, and the event the camera shakes on.
void PlayerDied() {
  Catalogue& a = Assets();
  a.isDead.SetValue(true);
  a.playerDied.Raise();
}

// A trigger under a terrain block that travels with it: whatever falls through the ground ends the run.
void LimitBelow(engine::Scene& scene, engine::GameObject& block, float width) {
  auto& o = scene.CreateObject("LimitArea", &block);
  o.transform().SetLocalPosition({0, -width / 2 - 6, 0});
  engine::BoxColliderDef d;
  d.size = {width, 8};
  d.isTrigger = true;
  o.AddComponent<engine::BoxCollider>(d);
  o.AddComponent<game::LimitArea>().OnTriggered.Wire(PlayerDied);
}

// Until the character joins the sandbox: a light round glider launched fast and shallow.
engine::GameObject& StandInFlyer(engine::Scene& scene, engine::Vec2 at) {
  auto& o = scene.CreateObject("Flyer");
  o.transform().SetPosition({at, 0});
  engine::RigidBodyDef d;
  d.velocity = {24, 9};
  d.gravityScale = 0.35f;
  d.angularDamping = 0.5f;
  o.AddComponent<engine::RigidBody>(d);
  engine::CircleColliderDef c;
  c.radius = 0.45f;
  o.AddComponent<engine::CircleCollider>(c);
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = engine::Sprite::Circle(90, 100);
  r.color = engine::Color::Bytes(236, 96, 72);
  r.sortingOrder = 5;
  return o;
}

}  // namespace

void BuildWorldTest(engine::Scene& scene) {
  Catalogue& assets = Assets();
  assets.isDead.SetValue(false);

  // --- the flyer ---
  engine::GameObject& body = StandInFlyer(scene, {-12, 2});

  // --- camera: follows the body, widens with speed, shakes when the player dies ---
  auto& camObj = scene.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({body.transform().Position().x + 5, 3, -10});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.SetOrthographicSize(7);
  auto& follow = camObj.AddComponent<game::CameraFollow>();  // before the shake: it keeps the shake's offsets
  follow.objectToFollow = body;
  auto& shake = camObj.AddComponent<game::CameraShake>();
  auto& onDied = camObj.AddComponent<game::GameEventListener>();
  onDied.Event = assets.playerDied;
  onDied.Response.Wire(engine::Ref<game::CameraShake>(shake), &game::CameraShake::Shake);

  // --- background: sky with the sun, mountains, clouds, hills ---
  engine::GameObject& sky = MakeSkyLayer(scene, cam);
  MakeMountainsLayer(scene, cam);
  MakeCloudsLayer(scene, cam);
  MakeHillsLayer(scene, cam);

  // --- endless ground: two blocks one width apart, each with a limit area below it ---
  for (int i = 0; i < 2; ++i) {
    TerrainBlockDef def;
    def.position = {40.0f * i, 0};
    def.offset = static_cast<float>(i);
    def.target = body;
    auto& block = MakeTerrainBlock(scene, def);
    LimitBelow(scene, block, static_cast<float>(def.size));
  }

  // --- the equipped smoke trail follows the body ---
  MakeSmokeTrails(scene, body, assets.smokeShop);

  // --- golden stars along the way, with arrows to those off screen ---
  const engine::Vec2 stars[] = {{30, 17}, {62, 24}, {95, 8}, {130, 20}, {175, 26}, {230, 14}, {290, 22}};
  for (engine::Vec2 p : stars) MakeStarTarget(scene, p);
  MakeTargetArrows(scene, body, 3, 45);

  // --- the sun's lens flare ---
  if (engine::GameObject* sun = scene.Find("Sun")) MakeLensFlare(scene, cam, *sun);
  (void)sky;
}

}  // namespace content
