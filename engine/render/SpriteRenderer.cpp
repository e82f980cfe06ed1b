/*
 * Places a shared sprite in the world through its object's transform. Drawing, bounds and the
 * opaque outline all go through LocalToWorld, so they agree on pose and flips.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {

Affine2 SpriteRenderer::LocalToWorld() const {
  Affine2 m = WorldMatrix(transform());
  // The flip is multiplied on the right, so it acts first, in sprite space, where the pivot is the
  // origin.
  if (flipX || flipY) m = m * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  return m;
}

engine::Bounds SpriteRenderer::Bounds() const {
  engine::Bounds b;
  if (!sprite) return b;
  Affine2 m = LocalToWorld();
  Vec2 size = sprite->WorldSize();
  Vec2 min{-sprite->Def().pivot.x * size.x, -sprite->Def().pivot.y * size.y};
  Vec2 max = min + size;
  // All four corners are needed once the object is rotated: a 2 x 1 sprite turned by 90 degrees
  // has a 1 x 2 box.
  for (Vec2 p : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) b.Encapsulate(m.Apply(p));
  return b;
}

bool SpriteRenderer::OpaqueOutline(std::vector<Vec2>& points, Affine2& localToWorld) {
  // On false, both output arguments are left untouched.
  if (!sprite || color.a < 1 || !sprite->Opaque() || sprite->WorldOutline().empty()) return false;
  points = sprite->WorldOutline();
  localToWorld = LocalToWorld();
  return true;
}

void SpriteRenderer::Draw(DrawList& list, const Affine2& worldToDevice) {
  if (!sprite || color.a <= 0) return;
  DrawGeometry(list, sprite->WorldGeometry(), sprite->GetTexture(), worldToDevice * LocalToWorld(), color);
}

}  // namespace engine
