#include "content/world/Parallax.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/Palette.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ParallaxScript.h"

namespace content {
namespace {

constexpr float PPU = 10;  // sprite pixels per world unit of the layers' pictures

struct Wave {
  float cycles, amplitude, phase;  // whole cycles across the picture keep its ends level
};

// A ridge across a picture `width` wide: a polygon from the bottom corners over the ridge line.
std::shared_ptr<const engine::Sprite> Ridge(const std::string& name, float width, float height, float base,
                                            const std::vector<Wave>& waves, bool peaked) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Polygon;
  d.name = name;
  d.pixelsPerUnit = PPU;
  d.size = {width * PPU, height * PPU};
  d.pivot = {0.5f, 0};
  const int samples = static_cast<int>(width);
  d.points.push_back({d.size.x, 0});
  for (int i = samples; i >= 0; --i) {
    float u = static_cast<float>(i) / samples;
    float y = base;
    for (const Wave& w : waves) {
      float s = std::sin(2 * engine::PI * w.cycles * u + w.phase);
      // Peaks: folded sines give sharp tops and round valleys.
      y += w.amplitude * (peaked ? 1 - 2 * std::abs(s) : s);
    }
    d.points.push_back({u * d.size.x, std::clamp(y, 0.5f, height) * PPU});
  }
  d.points.push_back({0, 0});
  return engine::Sprite::Create(std::move(d));
}

// The layer object: its own picture (what the wrap measures) with copies left and right, so the
// camera never sees an end whichever way the layer last wrapped.
engine::GameObject& Layer(engine::Scene& scene, engine::Camera& cam, const std::string& name, engine::Vec3 at,
                          float value, std::shared_ptr<const engine::Sprite> sprite, engine::Color color, int order,
                          bool copies) {
  auto& o = scene.CreateObject(name);
  o.transform().SetPosition(at);
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.color = color;
  r.sortingOrder = order;
  if (copies) {
    float w = sprite->WorldSize().x;
    for (float side : {-1.0f, 1.0f}) {
      auto& c = scene.CreateObject(name + (side < 0 ? "Left" : "Right"), &o);
      c.transform().SetLocalPosition({side * w, 0, 0});
      auto& cr = c.AddComponent<engine::SpriteRenderer>();
      cr.sprite = sprite;
      cr.color = color;
      cr.sortingOrder = order;
    }
  }
  auto& p = o.AddComponent<game::ParallaxScript>();
  p.cam = cam;
  p.parallaxValue = value;
  return o;
}

engine::Vec3 CamXY(engine::Camera& cam, float y, float z) { return {cam.transform().Position().x, y, z}; }

}  // namespace

engine::GameObject& MakeSkyLayer(engine::Scene& scene, engine::Camera& cam) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  d.name = "Sky";
  d.size = {16, 16};
  d.pixelsPerUnit = 16.0f / 120;  // 120 x 120 world units: taller than the widest zoom shows
  d.stops = {{0, engine::Color::Bytes(214, 236, 246)},
             {0.45f, palette::SKY_BOTTOM},
             {1, engine::Color::Bytes(52, 112, 196)}};
  // The layer wraps once the camera is less than 0 or more than a width ahead of where the layer
  // stood a step earlier. Centred on the camera, any step to the left (or a rounding error) would
  // throw the sky a whole width back; anchored by its left edge half a width behind the camera, it
  // stays put unless the camera jumps half a width in one step.
  constexpr float SKY_SCALE = 2.5f, SKY_HALF_WIDTH = 120 * SKY_SCALE / 2;  // 300 wide in all
  d.pivot = {0, 0.5f};
  engine::Vec3 c = cam.transform().Position();
  auto& sky = Layer(scene, cam, "SkyLayer", {c.x - SKY_HALF_WIDTH, c.y, 50}, 1, engine::Sprite::Create(d), {}, -100,
                    false);
  sky.transform().SetLocalScale({SKY_SCALE, 1, 1});

  // The sun, high on the left: a warm disc in a soft glow, 9 left of the camera.
  auto& sun = scene.CreateObject("Sun", &sky);
  sun.transform().SetLocalPosition({(SKY_HALF_WIDTH - 9) / SKY_SCALE, 9, 0});  // before the parent's x scale
  sun.transform().SetLocalScale({0.4f, 1, 1});      // round again under the stretched sky
  struct Disc {
    float diameter;
    engine::Color color;
  } discs[] = {{7.0f, engine::Color::Bytes(255, 244, 214, 40)},
               {4.4f, engine::Color::Bytes(255, 240, 200, 70)},
               {2.6f, engine::Color::Bytes(255, 250, 228)}};
  for (const auto& disc : discs) {
    auto& g = scene.CreateObject("SunDisc", &sun);
    auto& r = g.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Circle(disc.diameter * 20, 20);
    r.color = disc.color;
    r.sortingOrder = -95;
  }
  return sky;
}

engine::GameObject& MakeMountainsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def) {
  auto sprite = Ridge("Mountains", MOUNTAINS_WIDTH, 60, 40, {{3, 7, 0.4f}, {7, 3.5f, 1.3f}, {17, 1.2f, 2.1f}}, true);
  return Layer(scene, cam, "MountainsLayer", CamXY(cam, def.baseY, 40), def.parallaxValue, sprite,
               engine::Color::Bytes(142, 162, 204), def.sortingOrder, true);
}

engine::GameObject& MakeHillsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def) {
  auto sprite = Ridge("Hills", HILLS_WIDTH, 45, 34, {{4, 2.6f, 0.9f}, {9, 1.3f, 0.2f}, {21, 0.4f, 1.7f}}, false);
  return Layer(scene, cam, "HillsLayer", CamXY(cam, def.baseY, 20), def.parallaxValue, sprite,
               engine::Color::Bytes(118, 170, 128), def.sortingOrder, true);
}

engine::GameObject& MakeCloudsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def) {
  // The layer's own picture is a faint haze band; the clouds ride on it.
  engine::SpriteDef haze;
  haze.kind = engine::SpriteKind::Gradient;
  haze.name = "Haze";
  haze.pixelsPerUnit = PPU;
  haze.size = {CLOUDS_WIDTH * PPU, 18 * PPU};
  haze.pivot = {0.5f, 0};
  haze.stops = {{0, palette::CLOUD.WithAlpha(0)}, {0.5f, palette::CLOUD.WithAlpha(0.16f)}, {1, palette::CLOUD.WithAlpha(0)}};
  auto& layer = Layer(scene, cam, "CloudsLayer", CamXY(cam, def.baseY, 30), def.parallaxValue,
                      engine::Sprite::Create(haze), {}, def.sortingOrder, true);

  // Each cloud: a few overlapping puffs on a flat base; the same set repeats on the copies.
  struct Cloud {
    float x, y, scale;
  } clouds[] = {{-62, 6, 1.2f}, {-44, 11, 0.7f}, {-27, 4, 0.9f}, {-9, 9, 1.3f},
                {8, 3, 0.8f},   {26, 10, 1.1f}, {44, 5, 1.4f}, {58, 12, 0.7f}};
  struct Puff {
    float dx, dy, d;
  } puffs[] = {{-2.2f, 0, 2.6f}, {0, 0.8f, 3.6f}, {2.3f, 0.2f, 2.8f}, {4.0f, -0.3f, 1.8f}};
  auto puffSprite = engine::Sprite::Circle(100, 100);
  auto base = engine::Sprite::Create([] {
    engine::SpriteDef d;
    d.kind = engine::SpriteKind::Capsule;
    d.size = {900, 160};
    d.pixelsPerUnit = 100;
    d.name = "CloudBase";
    return d;
  }());
  for (float tile : {-1.0f, 0.0f, 1.0f}) {
    for (const Cloud& c : clouds) {
      auto& cloud = scene.CreateObject("Cloud", &layer);
      cloud.transform().SetLocalPosition({c.x + tile * CLOUDS_WIDTH, c.y, 0});
      cloud.transform().SetLocalScale({c.scale, c.scale, 1});
      auto& b = cloud.AddComponent<engine::SpriteRenderer>();
      b.sprite = base;
      b.color = palette::CLOUD;
      b.sortingOrder = def.sortingOrder;
      for (const Puff& p : puffs) {
        auto& puff = scene.CreateObject("Puff", &cloud);
        puff.transform().SetLocalPosition({p.dx, p.dy + 0.2f, 0});
        puff.transform().SetLocalScale({p.d, p.d, 1});
        auto& r = puff.AddComponent<engine::SpriteRenderer>();
        r.sprite = puffSprite;
        r.color = palette::CLOUD;
        r.sortingOrder = def.sortingOrder;
      }
    }
  }
  return layer;
}

}  // namespace content
