// FlightTest: a sandbox for the character. Flat ground with distance posts, a few balloons, the
// three control schemes and their settings, a camera that keeps the character in view, and a
// restart 2 s after a crash. Reached with --scene FlightTest only.
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/CharacterLook.h"
#include "content/scenes/PlayRig.h"
#include "content/ui/Fader.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "content/world/Ground.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/DistanceLabel.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float GROUND_LENGTH = 400;

// A post every ten units, so the glide's length can be read off the screen.
void Posts(engine::Scene& scene, GameObject& ground) {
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
  PlayRig rig = MakePlayRig(scene, {.camera = CameraRig::KeepInView, .controlSettings = true});

  // --- world: flat ground from 20 units behind the start, a few clouds and balloons along the glide ---
  Posts(scene, MakeGround(scene, {.top = {GROUND_LENGTH * 0.5f - 20, 0}, .size = {GROUND_LENGTH, 10}}));
  Clouds(scene);
  for (Vec2 at : {Vec2{9, 4.2f}, Vec2{15, 3.6f}, Vec2{22, 3}, Vec2{30, 2.2f}, Vec2{40, 1.6f}})
    MakeBalloon(scene, at, Assets().isDead);

  MakeSceneFader(scene);

  // --- how far the torso has come ---
  engine::Canvas& hud = widgets::MakeCanvas(scene, {.name = "Hud", .sortingOrder = 4});
  auto& distance = hud.gameObject().AddComponent<game::DistanceLabel>();
  distance.target = rig.character.torso;
  distance.label =
      widgets::MakeLabel(hud.gameObject(), {.name = "Distance",
                                            .place = {.anchor = {0, 1}, .size = {400, 90}, .position = {240, -70}},
                                            .fontSize = 56,
                                            .alignment = engine::TextAnchor::MiddleLeft,
                                            .bold = true});
}

}  // namespace content
