/*
 * Assembles a block of ground from a filled shape, two seam strips and the script that receives
 * the block's measurements. The look is set before the strips are made because they take their
 * colours from the shape.
 */
#include "content/world/TerrainBlock.h"

#include "content/Catalogue.h"
#include "content/ui/Palette.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"

namespace content {

// Sets only colours, edge, detail and draw order, not the outline. It overwrites the draw order,
// so a caller wanting another must set it afterwards.
void SetGroundLook(engine::SpriteShape& shape) {
  shape.fillColor = palette::GROUND;
  shape.fillGradient = true;
  shape.fillBottomColor = engine::Color::Bytes(62, 42, 30);
  shape.edgeColor = palette::GRASS;
  shape.edgeHeight = 0.6f;
  shape.edgeMaxAngle = 70;
  shape.splineDetail = 12;
  shape.sortingOrder = 0;
}

engine::GameObject& MakeTerrainBlock(engine::Scene& scene, const TerrainBlockDef& def) {
  auto& o = scene.CreateObject("TerrainBlock");
  o.SetLayer(GROUND_LAYER);
  o.SetTag("Ground");
  o.transform().SetPosition({def.position, 0});

  auto& shape = o.AddComponent<engine::SpriteShape>();
  SetGroundLook(shape);

  // Thin strips behind the two side walls: where two blocks meet, the raster leaves no hairline of
  // sky between them. Below the corners' flat shoulders, so they never show above the ground.
  const float h = static_cast<float>(def.size / 2);
  engine::SpriteDef strip;
  strip.kind = engine::SpriteKind::Gradient;
  strip.name = "Seam";
  // For a width of 80, h is 40: the strip is 0.6 units wide and 39.7 tall, and hung by its top at
  // y = -0.3 it ends at -40.
  strip.size = {6, (h - 0.3f) * 10};
  strip.pixelsPerUnit = 10;
  strip.pivot = {0.5f, 1};
  strip.stops = {{0, shape.fillBottomColor}, {1, shape.fillColor}};
  auto seam = engine::Sprite::Create(strip);
  for (float side : {-1.0f, 1.0f}) {
    auto& s = scene.CreateObject("Seam", &o);
    s.transform().SetLocalPosition({side * h, -0.3f, 0});
    auto& r = s.AddComponent<engine::SpriteRenderer>();
    r.sprite = seam;
    // One below the shape's order of 0, so the strip shows only where no block covers it.
    r.sortingOrder = -1;
  }

  auto& terrain = o.AddComponent<game::TerrainScript>();
  terrain.size = def.size;
  terrain.segments = def.segments;
  terrain.displacement = def.displacement;
  terrain.offset = def.offset;
  terrain.colliderOffset = def.colliderOffset;
  terrain.target = def.target;
  terrain.groundMaterial = Assets().surface;
  terrain.debug = def.debug;
  return o;
}

}  // namespace content
