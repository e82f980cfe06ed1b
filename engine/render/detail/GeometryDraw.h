#pragma once
// Helpers that put prepared geometry into a draw list.
#include <span>

#include "engine/render/Affine.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/DrawList.h"

namespace engine {

class Texture;

/// Appends sprite geometry mapped by `m`, each vertex colour multiplied by `tint`.
void DrawGeometry(DrawList& list, const SpriteGeometry& g, const Texture* texture, const Affine2& m, Color tint);
/// Appends a filled convex or fan-shaped polygon of one colour (device pixels already).
void DrawQuad(DrawList& list, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color32 color);
/// Appends a line of `width` pixels from a to b (device pixels).
void DrawLine(DrawList& list, Vec2 a, Vec2 b, float width, Color32 color);

/// Colour multiplication.
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
