/*
 * Builds the effects and pickups of the flying world: smoke trails, stars to collect, arrows
 * towards targets and the lens flare. Each Make function creates its objects, then hands them or
 * their settings to a game script that runs the effect from there on; nothing here works per
 * frame. The arrow and star outlines are made once and shared. What covers what is decided by
 * sorting orders, among the world's sprites and among the canvases separately.
 */
#include "content/world/Effects.h"

#include <string>
#include <vector>

#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "content/world/SmokeTrails.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/Collectable.h"
#include "game/world/FlareCanvasController.h"
#include "game/world/IndicatorsScript.h"
#include "game/world/SmokeEmiterScript.h"

namespace content {
namespace {

using engine::Color;

}  // namespace

engine::GameObject& MakeSmokeTrails(engine::Scene& scene, engine::GameObject& parent, game::ShopSO& shop) {
  auto& root = scene.CreateObject("SmokeTrails", &parent);
  // Local to the parent, so the emitters travel with the body at a fixed offset.
  root.transform().SetLocalPosition({-0.1f, 0.1f, 0.5f});
  const auto trails = SmokeTrails();
  // One emitter per shop item in the shop's order, so child i belongs to item i. An empty shop
  // leaves a root with only the script.
  for (std::size_t i = 0; i < shop.items.size(); ++i) {
    // Names start over when there are more items than trails: with 4 trails, i = 5 takes the name
    // of trail 1. The list must not be empty while the shop has items, as the remainder by zero is
    // undefined. SetTrailLook gets i as it is, not wrapped.
    auto& child = scene.CreateObject(trails[i % trails.size()].name, &root);
    auto& e = child.AddComponent<engine::ParticleEmitter>();
    e.sortingOrder = 2;  // in front of the ground, behind the character
    SetTrailLook(e, i);
  }
  root.AddComponent<game::SmokeEmiterScript>().smokeShop = shop;
  return root;
}

engine::GameObject& ArrowPointer(engine::Scene& scene) {
  // Made on the first call; later pointers share the same picture.
  static const auto arrow = [] {
    engine::SpriteDef d;
    d.kind = engine::SpriteKind::Polygon;
    d.name = "Arrow";
    d.size = {90, 64};
    // Points right: a shaft 24 high, then a head from x = 50 to the tip at (90, 32). The tip is at
    // half the height, so an arrow turned about its centre still points along its own middle line.
    d.points = {{0, 20}, {50, 20}, {50, 0}, {90, 32}, {50, 64}, {50, 44}, {0, 44}};
    return engine::Sprite::Create(std::move(d));
  }();
  auto& o = scene.CreateObject("Pointer");
  // The same size as the outline, so the picture is not distorted.
  engine::RectTransform::Require(o).sizeDelta = {90, 64};
  auto& img = o.AddComponent<engine::Image>();
  img.sprite = arrow;
  img.color = palette::ACCENT_DARK;
  img.raycastTarget = false;
  return o;
}

engine::GameObject& MakeStarTarget(engine::Scene& scene, engine::Vec2 position, engine::Ref<game::BoolVariable> isDead,
                                   engine::Ref<engine::GameObject> collector) {
  // One outline for all the world's stars, made on the first call; the colour comes from each
  // renderer.
  static const auto star = icons::Star(60, 26, 5, "Star");
  auto& o = scene.CreateObject("Star");
  o.SetTag("target");
  o.transform().SetPosition({position, -1});
  // A child of the star, so it moves and disappears with it. Order 3 keeps the glow behind the
  // star's 4.
  auto& halo = scene.CreateObject("Halo", &o);
  auto& h = halo.AddComponent<engine::SpriteRenderer>();
  h.sprite = engine::Sprite::Circle(200, 100);
  h.color = Color::Bytes(255, 236, 160, 90);
  h.sortingOrder = 3;
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = star;
  r.color = palette::ACCENT;
  r.sortingOrder = 4;
  // A touch in flight collects it.
  engine::CircleColliderDef trigger;
  trigger.radius = 0.8f;
  // A trigger reports the touch without pushing the character off its path.
  trigger.isTrigger = true;
  o.AddComponent<engine::CircleCollider>(trigger);
  auto& pickUp = o.AddComponent<game::Collectable>();
  // The collider has no filter of its own; the Collectable gets the death flag and the collector
  // to judge a touch by.
  pickUp.IsDeadVariable = isDead;
  pickUp.collector = collector;
  return o;
}

engine::GameObject& MakeTargetArrows(engine::Scene& scene, engine::GameObject& anchor, float offset, float maxDistance) {
  // Over the world and the hints, under the controls and the HUD's panels (pause, result).
  auto& canvas = widgets::MakeCanvas(scene, {.name = "TargetArrows", .sortingOrder = 4});
  auto& arrows = canvas.gameObject().AddComponent<game::IndicatorsScript>();
  // The function itself, not an object made by it: the script creates pointers through it when it
  // needs them.
  arrows.pointerPrefab = ArrowPointer;
  arrows.anchor = anchor;
  arrows.offset = offset;
  arrows.maxDistance = maxDistance;
  return canvas.gameObject();
}

engine::GameObject& MakeLensFlare(engine::Scene& scene, engine::Camera& cam, engine::GameObject& light) {
  // Under every other canvas: the flare is in the lens, the controls and the HUD are on the glass.
  auto& canvas = widgets::MakeCanvas(scene, {.name = "LensFlare", .sortingOrder = -10});
  auto& rect = scene.CreateObject("Flare", &canvas.gameObject());
  // Fills the canvas, so the elements' default anchor is the middle of the screen.
  engine::RectTransform::Require(rect).Stretch();
  // Rings and discs in warm and cool tints, small near the light, larger across the centre.
  struct Element {
    // Canvas units for size, the diameter of a disc. The colours are faint throughout: the
    // largest, 300, has alpha 14 of 255, and the smallest, 46, has 46.
    float size, offset;
    Color color;
  } elements[] = {{150, -0.5f, Color::Bytes(255, 250, 220, 30)}, {70, 0.8f, Color::Bytes(255, 210, 120, 40)},
                  {220, 2.0f, Color::Bytes(170, 220, 255, 20)},  {46, 3.0f, Color::Bytes(255, 170, 90, 46)},
                  {120, 4.2f, Color::Bytes(190, 255, 200, 24)},  {300, 5.6f, Color::Bytes(200, 190, 255, 14)}};
  auto& flare = rect.AddComponent<game::FlareCanvasController>();
  flare.cam = cam;
  flare.lightPoint = light;
  for (const auto& e : elements) {
    // A radius of half the side makes the square panel a disc. It has no position of its own here;
    // placing it is up to the controller.
    auto& img = widgets::MakePanel(rect, {.name = "FlareElement",
                                          .place = {.size = {e.size, e.size}},
                                          .color = e.color,
                                          .cornerRadius = e.size / 2,
                                          .raycastTarget = false});
    // images and offsets are parallel lists: entry i of one belongs to entry i of the other, so
    // both must grow together in this loop.
    flare.images.emplace_back(img.gameObject());
    flare.offsets.push_back(e.offset);
  }
  return canvas.gameObject();
}

}  // namespace content
