/*
 * Turns a trail's index into particle settings, and those into either a configured emitter or a
 * list of preview colours. The emitter and the preview both go through TrailLookOf, so a change to
 * a look reaches both. The table of names and prices and the switch of looks are matched by
 * position alone and must keep the same order.
 */
#include "content/world/SmokeTrails.h"

#include <iterator>
#include <utility>

#include "content/ui/Icons.h"

namespace content {
namespace {

using engine::Color;

// The row number selects the case in TrailLookOf, so moving a row without its case gives a trail
// another one's look.
constexpr SmokeTrailDef TRAILS[] = {
    {"WhiteSmoke", "shop.trail.whiteSmoke", 0},     {"Rainbow", "shop.trail.rainbow", 50},
    {"FireAndSoot", "shop.trail.fireAndSoot", 100}, {"Sparkles", "shop.trail.sparkles", 150},
    {"Bubbles", "shop.trail.bubbles", 220},         {"Aurora", "shop.trail.aurora", 300},
};
constexpr std::size_t COUNT = std::size(TRAILS);

// A four-pointed sparkle in a 100-pixel square.
std::shared_ptr<const engine::Sprite> Sparkle() {
  // Built on the first call and then shared by every look that asks for it.
  static const auto sprite = icons::Star(50, 16, 4, "Sparkle");
  return sprite;
}

}  // namespace

std::span<const SmokeTrailDef> SmokeTrails() { return TRAILS; }

// Starts from TrailLook's defaults and the shared backward direction; each case changes only what
// differs. A case that sets no rate keeps 4 per second and 3 per unit.
TrailLook TrailLookOf(std::size_t index) {
  TrailLook e;
  auto& s = e.settings;
  s.direction = {-1, 0};
  s.spreadAngle = 30;
  // With six rows, index 6 gives 0 and shows the first look again. Row 5 is handled by the default
  // case, and a seventh row would land there too until it gets a case of its own.
  switch (index % COUNT) {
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
      // Twice the default, one particle about every 0.17 units; with the narrow spread and low
      // speed they stay close enough to read as a ribbon.
      e.rateOverDistance = 6;
      s.sizeOverLifetime.keys = {{0, 1}, {1, 1.6f}};
      s.colorOverLifetime = {{0, Color::Bytes(255, 70, 70)},     {0.2f, Color::Bytes(255, 170, 40)},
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
      s.colorOverLifetime = {{0, Color::Bytes(255, 236, 120)},
                             {0.2f, Color::Bytes(255, 128, 30)},
                             {0.5f, Color::Bytes(90, 60, 50, 200)},
                             {1, Color::Bytes(40, 36, 36, 0)}};
      break;
    case 3:  // golden sparkles that fall away
      s.lifetime = 1.0f;
      s.startSize = 0.28f;
      s.startSpeed = 1.8f;
      s.spreadAngle = 70;
      s.gravity = 3;
      s.startColor = Color::Bytes(255, 214, 90);
      s.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};
      s.colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {0.7f, Color{1, 1, 1, 0.9f}}, {1, Color{1, 1, 1, 0}}};
      s.sprite = Sparkle();
      break;
    case 4:  // soap bubbles that drift up and grow
      s.lifetime = 2.0f;
      s.startSize = 0.3f;
      s.startSpeed = 0.5f;
      s.spreadAngle = 50;
      s.gravity = -0.8f;  // floats
      // Half the default, about one every 0.67 units, so the bubbles stay apart.
      e.rateOverDistance = 1.5f;
      s.startColor = Color::Bytes(200, 240, 255, 230);
      s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.8f}};
      s.colorOverLifetime = {
          {0, Color::Bytes(150, 230, 255)}, {0.5f, Color::Bytes(190, 170, 255)}, {1, Color::Bytes(255, 190, 240, 0)}};
      break;
    default:  // a northern-lights veil, green into violet
      s.lifetime = 1.8f;
      s.startSize = 0.55f;
      s.startSpeed = 0.3f;
      s.spreadAngle = 12;
      e.rateOverDistance = 5;
      s.startColor = Color{1, 1, 1, 0.8f};
      s.sizeOverLifetime.keys = {{0, 0.8f}, {0.5f, 1.6f}, {1, 2.4f}};
      s.colorOverLifetime = {
          {0, Color::Bytes(90, 255, 170)}, {0.45f, Color::Bytes(60, 200, 220)}, {1, Color::Bytes(150, 80, 230, 0)}};
      break;
  }
  return e;
}

void SetTrailLook(engine::ParticleEmitter& emitter, std::size_t index) {
  TrailLook look = TrailLookOf(index);
  emitter.settings = std::move(look.settings);
  // The rates and the limit are written even where they are defaults: an emitter going from the
  // rainbow to white smoke must drop from 6 per unit back to 3.
  emitter.rateOverTime = look.rateOverTime;
  emitter.rateOverDistance = look.rateOverDistance;
  emitter.maxParticles = look.maxParticles;
}

std::vector<engine::GradientStop> TrailColours(std::size_t index) {
  const engine::ParticleSettings s = TrailLookOf(index).settings;
  std::vector<engine::GradientStop> stops;
  for (const engine::GradientStop& g : s.colorOverLifetime) {
    const Color c = g.color;
    // The lifetime colour is multiplied by the start colour: the sparkles' white stops come out
    // gold. Alpha is forced to 1, or the last stop, which fades to nothing in the air, would be
    // invisible in the preview.
    stops.push_back({g.position, Color{c.r * s.startColor.r, c.g * s.startColor.g, c.b * s.startColor.b, 1}});
  }
  // Without lifetime colours the start colour alone stands for the trail, so the list is never
  // empty.
  if (stops.empty()) stops.push_back({0, s.startColor.WithAlpha(1)});
  return stops;
}

}  // namespace content
