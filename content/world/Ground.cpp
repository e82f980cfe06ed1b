/*
 * Builds a block of ground as two objects: the earth, which carries the collider, and a grass
 * child that is only a picture. Raising or thickening the grass therefore changes nothing for
 * physics.
 */
#include "content/world/Ground.h"

#include "content/Layers.h"
#include "content/character/CharacterLook.h"
#include "content/ui/Palette.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace content {
namespace {

std::shared_ptr<const engine::Sprite> Slab(engine::Vec2 size, float cornerRadius) {
  // Rect takes pixels, so the size in world units is scaled by PPU here.
  return cornerRadius > 0 ? look::Block(size, cornerRadius) : engine::Sprite::Rect(size * look::PPU, look::PPU);
}

}  // namespace

engine::GameObject& MakeGround(engine::Scene& scene, const GroundBlockDef& def) {
  auto& o = scene.CreateObject(def.name);
  o.SetLayer(GROUND_LAYER);
  o.SetTag("Ground");
  // The object sits at the block's centre: a top at y = 0 with height 10 puts it at y = -5.
  o.transform().SetPosition({def.top.x, def.top.y - def.size.y / 2, 0});
  engine::BoxColliderDef box;
  box.size = def.size;
  box.material = def.material.get();
  o.AddComponent<engine::BoxCollider>(box);
  auto& earth = o.AddComponent<engine::SpriteRenderer>();
  earth.sprite = Slab(def.size, def.cornerRadius);
  earth.color = palette::GROUND;
  earth.sortingOrder = def.sortingOrder;

  auto& top = scene.CreateObject("Grass", &o);
  // With height 10, grass 0.16 and no rise this is 4.92, so the band's upper edge lies level with
  // the earth's.
  top.transform().SetLocalPosition({0, def.size.y / 2 + def.grassRise - def.grassHeight / 2, 0});
  auto& grass = top.AddComponent<engine::SpriteRenderer>();
  grass.sprite = Slab({def.size.x, def.grassHeight}, def.cornerRadius > 0 ? def.grassHeight / 2 : 0);
  grass.color = palette::GRASS;
  grass.sortingOrder = def.sortingOrder + 1;
  return o;
}

}  // namespace content
