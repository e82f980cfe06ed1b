#pragma once
// Clipping of sprite geometry against half-planes (fill amounts of images).
#include "engine/render/Sprite.h"

namespace engine {

/// The part of `g` where Dot(normal, p) <= offset; colours and texture coordinates interpolated.
SpriteGeometry ClipToHalfPlane(const SpriteGeometry& g, Vec2 normal, float offset);
/// Appends `more` to `g`.
void AppendGeometry(SpriteGeometry& g, const SpriteGeometry& more);

}  // namespace engine
