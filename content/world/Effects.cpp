#include "content/world/Effects.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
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
using engine::GradientStop;

// One trail per look; a shop with more items than looks starts over.
void Trail(engine::ParticleEmitter& e, int look) {
  auto& s = e.settings;
  e.rateOverTime = 4;
  e.rateOverDistance = 3;
  e.maxParticles = 600;
  s.direction = {-1, 0};
  s.spreadAngle = 30;
  switch (look % 4) {
    case 0:  // plain white smoke that swells and thins
      s.lifetime = 1.6f;
      s.startSize = 0.45f;
      s.startSpeed = 0.6f;
      s.startColor = Color::Bytes(246, 246, 250, 200);
      s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 2.6f}};
      s.colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
      break;
    case 1:  // a rainbow ribbon
      s.lifetime = 1.4f;
      s.startSize = 0.38f;
      s.startSpeed = 0.2f;
      s.spreadAngle = 8;
      s.startColor = Color{1, 1, 1, 0.95f};
      e.rateOverDistance = 6;
      s.sizeOverLifetime.keys = {{0, 1}, {1, 1.6f}};
      s.colorOverLifetime = {{0, Color::Bytes(255, 70, 70)},  {0.2f, Color::Bytes(255, 170, 40)},
                             {0.4f, Color::Bytes(250, 230, 60)}, {0.6f, Color::Bytes(80, 210, 90)},
                             {0.8f, Color::Bytes(70, 140, 255)}, {1, Color::Bytes(170, 90, 240, 0)}};
      break;
    case 2:  // fire and soot: hot at birth, rising dark smoke
      s.lifetime = 1.2f;
      s.startSize = 0.5f;
      s.startSpeed = 1.2f;
      s.gravity = -1.5f;  // rises
      s.startColor = Color{1, 1, 1, 1};
      s.sizeOverLifetime.keys = {{0, 0.7f}, {0.3f, 1.2f}, {1, 2.2f}};
      s.colorOverLifetime = {{0, Color::Bytes(255, 236, 120)}, {0.2f, Color::Bytes(255, 128, 30)},
                             {0.5f, Color::Bytes(90, 60, 50, 200)}, {1, Color::Bytes(40, 36, 36, 0)}};
      break;
    default: {  // golden sparkles that fall away
      s.lifetime = 1.0f;
      s.startSize = 0.28f;
      s.startSpeed = 1.8f;
      s.spreadAngle = 70;
      s.gravity = 3;
      s.startColor = Color::Bytes(255, 214, 90);
      s.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};
      s.colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {0.7f, Color{1, 1, 1, 0.9f}}, {1, Color{1, 1, 1, 0}}};
      engine::SpriteDef star;
      star.kind = engine::SpriteKind::Polygon;
      star.size = {100, 100};
      star.name = "Sparkle";
      for (int i = 0; i < 8; ++i) {
        float a = engine::PI / 2 + i * engine::PI / 4;
        float r = i % 2 == 0 ? 50 : 16;
        star.points.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
      }
      s.sprite = engine::Sprite::Create(std::move(star));
      break;
    }
  }
}

const char* TRAIL_NAMES[] = {"WhiteSmoke", "Rainbow", "FireAndSoot", "Sparkles"};

std::shared_ptr<const engine::Sprite> StarSprite(float outer, float inner, int points, const std::string& name) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Polygon;
  d.size = {2 * outer, 2 * outer};
  d.name = name;
  for (int i = 0; i < 2 * points; ++i) {
    float a = engine::PI / 2 + i * engine::PI / points;
    float r = i % 2 == 0 ? outer : inner;
    d.points.push_back({outer + r * std::cos(a), outer + r * std::sin(a)});
  }
  return engine::Sprite::Create(std::move(d));
}

}  // namespace

engine::GameObject& MakeSmokeTrails(engine::Scene& scene, engine::GameObject& parent, game::ShopSO& shop) {
  auto& root = scene.CreateObject("SmokeTrails", &parent);
  root.transform().SetLocalPosition({-0.1f, 0.1f, 0.5f});
  for (std::size_t i = 0; i < shop.items.size(); ++i) {
    auto& child = scene.CreateObject(TRAIL_NAMES[i % 4], &root);
    auto& e = child.AddComponent<engine::ParticleEmitter>();
    e.sortingOrder = 2;  // in front of the ground, behind the character
    Trail(e, static_cast<int>(i));
  }
  root.AddComponent<game::SmokeEmiterScript>().smokeShop = shop;
  return root;
}

engine::GameObject& ArrowPointer(engine::Scene& scene) {
  static const auto arrow = [] {
    engine::SpriteDef d;
    d.kind = engine::SpriteKind::Polygon;
    d.name = "Arrow";
    d.size = {90, 64};
    d.points = {{0, 20}, {50, 20}, {50, 0}, {90, 32}, {50, 64}, {50, 44}, {0, 44}};
    return engine::Sprite::Create(std::move(d));
  }();
  auto& o = scene.CreateObject("Pointer");
  engine::RectTransform::Require(o).sizeDelta = {90, 64};
  auto& img = o.AddComponent<engine::Image>();
  img.sprite = arrow;
  img.color = palette::ACCENT_DARK;
  img.raycastTarget = false;
  return o;
}

engine::GameObject& MakeStarTarget(engine::Scene& scene, engine::Vec2 position, engine::Ref<game::BoolVariable> isDead) {
  static const auto star = StarSprite(60, 26, 5, "Star");
  auto& o = scene.CreateObject("Star");
  o.SetTag("target");
  o.transform().SetPosition({position, -1});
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
  trigger.isTrigger = true;
  o.AddComponent<engine::CircleCollider>(trigger);
  o.AddComponent<game::Collectable>().IsDeadVariable = isDead;
  return o;
}

engine::GameObject& MakeTargetArrows(engine::Scene& scene, engine::GameObject& anchor, float offset, float maxDistance) {
  auto& canvas = widgets::MakeCanvas(scene, {.name = "TargetArrows", .sortingOrder = 10});
  auto& arrows = canvas.gameObject().AddComponent<game::IndicatorsScript>();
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
  engine::RectTransform::Require(rect).Stretch();
  // Rings and discs in warm and cool tints, small near the light, larger across the centre.
  struct Element {
    float size, offset;
    Color color;
  } elements[] = {{150, -0.5f, Color::Bytes(255, 250, 220, 30)}, {70, 0.8f, Color::Bytes(255, 210, 120, 40)},
                  {220, 2.0f, Color::Bytes(170, 220, 255, 20)},  {46, 3.0f, Color::Bytes(255, 170, 90, 46)},
                  {120, 4.2f, Color::Bytes(190, 255, 200, 24)},  {300, 5.6f, Color::Bytes(200, 190, 255, 14)}};
  auto& flare = rect.AddComponent<game::FlareCanvasController>();
  flare.cam = cam;
  flare.lightPoint = light;
  for (const auto& e : elements) {
    auto& img = widgets::MakePanel(rect, {.name = "FlareElement",
                                          .place = {.size = {e.size, e.size}},
                                          .color = e.color,
                                          .cornerRadius = e.size / 2,
                                          .raycastTarget = false});
    flare.images.emplace_back(img.gameObject());
    flare.offsets.push_back(e.offset);
  }
  return canvas.gameObject();
}

}  // namespace content
