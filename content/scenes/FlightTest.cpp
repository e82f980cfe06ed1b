// FlightTest: a sandbox for the character. Flat ground, a few balloons, the three control schemes
// and their settings, a camera that keeps the character in view, and a restart 2 s after a crash.
// Reached with --scene FlightTest only.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/Catalogue.h"
#include "content/Layers.h"
#include "content/Scenes.h"
#include "content/character/Character.h"
#include "content/character/CharacterLook.h"
#include "content/character/Controls.h"
#include "content/scenes/RestartAfterDeath.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float GROUND_LENGTH = 400;
constexpr const char* SCENE = FLIGHT_TEST_SCENE;

// Keeps a target in view: follows it with a little lag, looks ahead of its motion and zooms out
// as it climbs, keeping the ground in the picture while the target is low.
class KeepInView : public engine::Component {
 public:
  engine::Ref<GameObject> target;
  float lag = 0.1f;        ///< seconds to close most of the gap
  float lookAhead = 2.0f;  ///< world units ahead of the target, along +x
  float groundY = 0;       ///< height of the ground
  float minSize = 3.5f;    ///< closest zoom: half the view's height, world units
  float maxSize = 6.5f;    ///< farthest zoom
  float below = 1.2f;      ///< ground shown below the grass while the target is low, world units

  void OnStart() override { Follow(1); }
  void OnFrame() override {
    const float dt = engine::Engine::Current().DeltaTime();
    Follow(lag > 0 ? 1 - std::exp(-dt / lag) : 1);
  }

 private:
  void Follow(float k) {
    GameObject* t = target.get();
    auto* cam = GetComponent<engine::Camera>();
    if (!t || !cam) return;
    const engine::Vec3 at = t->transform().Position();
    const float size = std::clamp((at.y - groundY) * 0.5f + 1.5f, minSize, maxSize);
    const engine::Vec3 p = transform().Position();
    const engine::Vec3 goal{at.x + lookAhead, std::max(at.y, groundY - below + size), p.z};
    transform().SetPosition(p + (goal - p) * k);
    cam->SetOrthographicSize(cam->OrthographicSize() + (size - cam->OrthographicSize()) * k);
  }
};

// Shows how far the torso has come from where it started.
class DistanceLabel : public engine::Component {
 public:
  engine::Ref<GameObject> target;
  engine::Ref<engine::TextLabel> label;
  void OnStart() override {
    if (GameObject* t = target.get()) startX_ = t->transform().Position().x;
  }
  void OnFrame() override {
    GameObject* t = target.get();
    engine::TextLabel* l = label.get();
    if (!t || !l) return;
    // The sign goes in front by hand: between -1 and 0 the whole units alone would lose it.
    const long tenths = std::lround((t->transform().Position().x - startX_) * 10);
    const long size = std::labs(tenths);
    l->SetText(std::string(tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10) + " m");
  }

 private:
  float startX_ = 0;
};

void Ground(engine::Scene& scene) {
  GameObject& ground = scene.CreateObject("Ground");
  ground.SetLayer(GROUND_LAYER);
  ground.transform().SetPosition({GROUND_LENGTH * 0.5f - 20, -5, 0});
  engine::BoxColliderDef box;
  box.size = {GROUND_LENGTH, 10};
  ground.AddComponent<engine::BoxCollider>(box);
  auto& soil = ground.AddComponent<engine::SpriteRenderer>();
  soil.sprite = engine::Sprite::Rect(Vec2{GROUND_LENGTH, 10} * look::PPU, look::PPU);
  soil.color = palette::GROUND;
  auto& grassObj = scene.CreateObject("Grass", &ground);
  grassObj.transform().SetLocalPosition({0, 4.92f, 0});
  auto& grass = grassObj.AddComponent<engine::SpriteRenderer>();
  grass.sprite = engine::Sprite::Rect(Vec2{GROUND_LENGTH, 0.16f} * look::PPU, look::PPU);
  grass.color = palette::GRASS;
  grass.sortingOrder = 1;
  // A post every ten units, so the glide's length can be read off the screen.
  for (int x = 0; x <= GROUND_LENGTH - 40; x += 10) {
    GameObject& post = scene.CreateObject("Post", &ground);
    post.transform().SetPosition({float(x), x % 50 == 0 ? 0.55f : 0.35f, 0});
    auto& r = post.AddComponent<engine::SpriteRenderer>();
    r.sprite = look::Block({0.12f, x % 50 == 0 ? 1.1f : 0.7f}, 0.05f);
    r.color = x % 50 == 0 ? palette::ACCENT_DARK : palette::PAPER;
    r.sortingOrder = 2;
  }
}

void Clouds(engine::Scene& scene) {
  struct Puff {
    Vec2 at, size;
  } puffs[] = {{{6, 7}, {3.2f, 1.1f}}, {{8, 7.6f}, {1.8f, 1.2f}}, {{31, 9}, {4, 1.2f}}, {{52, 6.5f}, {2.6f, 1}},
               {{77, 8.5f}, {3.6f, 1.3f}}, {{104, 7.2f}, {3, 1.1f}}};
  for (const Puff& p : puffs) {
    GameObject& o = scene.CreateObject("Cloud");
    o.transform().SetPosition({p.at, 5});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = look::Block(p.size, p.size.y * 0.5f);
    r.color = palette::CLOUD.WithAlpha(0.85f);
    r.sortingOrder = -5;
  }
}

}  // namespace

void BuildFlightTest(engine::Scene& scene) {
  Catalogue& assets = Assets();
  // No mode controller here: the scene itself starts the run alive.
  assets.isDead.SetValue(false);

  // --- world: ground on the ground layer, a few clouds and balloons along the glide ---
  Ground(scene);
  Clouds(scene);
  for (Vec2 at : {Vec2{9, 4.2f}, Vec2{15, 3.6f}, Vec2{22, 3}, Vec2{30, 2.2f}, Vec2{40, 1.6f}})
    MakeBalloon(scene, at, assets.isDead);

  // --- controls: the three schemes and their settings ---
  game::ControlsManager& controls = MakeControls(scene, assets.controlSettings);
  MakeControlSettings(controls, assets.controlSettings);

  // --- the character, with the run's end wired to the is-dead flag and a restart ---
  GameObject& director = scene.CreateObject("Director");
  auto& restart = director.AddComponent<RestartAfterDeath>();
  restart.scene = SCENE;
  CharacterWiring wiring;
  wiring.controls = controls;
  wiring.isFlying = assets.isFlying;
  wiring.isDead = assets.isDead;
  wiring.onPlayerDied = [isDead = engine::Ref<game::BoolVariable>(assets.isDead),
                         restart = engine::Ref<RestartAfterDeath>(restart)] {
    if (isDead) isDead->SetValue(true);
    if (restart) restart->PlayerDied();
  };
  Character character = MakeCharacter(scene, {0, 0}, wiring);
  MakeTapToJump(scene, character);

  // --- camera and the distance read-out ---
  GameObject& camObj = scene.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.backgroundColor = palette::SKY_BOTTOM;
  camObj.AddComponent<KeepInView>().target = character.torso;

  engine::Canvas& hud = widgets::MakeCanvas(scene, {.name = "Hud", .sortingOrder = 4});
  auto& label = widgets::MakeLabel(hud.gameObject(), {.name = "Distance", .text = "0.0 m",
                                                      .place = {.anchor = {0, 1}, .size = {400, 90}, .position = {240, -70}},
                                                      .fontSize = 56, .alignment = engine::TextAnchor::MiddleLeft, .bold = true});
  auto& distance = hud.gameObject().AddComponent<DistanceLabel>();
  distance.target = character.torso;
  distance.label = label;
}

}  // namespace content
