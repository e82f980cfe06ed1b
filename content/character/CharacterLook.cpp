/*
 * Turns sizes in world units into sprites. Every builder fills a SpriteDef in pixels and hands it
 * to Sprite::Create; those for parts that hang from or stand on a joint also place the pivot
 * there, as a fraction of the picture. The two wing pictures go through Feathers, which scales a
 * unit outline, so they line up when given the same size and grip.
 */
#include "content/character/CharacterLook.h"

#include <vector>

namespace content::look {

using engine::Sprite;
using engine::SpriteDef;
using engine::SpriteKind;
using engine::Vec2;

namespace {

// An outline given in 0..1 of the size, scaled to sprite pixels.
std::vector<Vec2> Scaled(const std::vector<Vec2>& unit, Vec2 sizePx) {
  std::vector<Vec2> out;
  out.reserve(unit.size());
  for (Vec2 p : unit) out.push_back({p.x * sizePx.x, p.y * sizePx.y});
  return out;
}

// A polygon sprite from an outline given in 0..1 of `size`, held at `grip`.
std::shared_ptr<const Sprite> Feathers(const char* name, const std::vector<Vec2>& outline, Vec2 size, Vec2 grip) {
  SpriteDef d;
  d.kind = SpriteKind::Polygon;
  d.size = size * PPU;
  d.pixelsPerUnit = PPU;
  d.pivot = grip;
  // Needs d.size set first, already in pixels: for a 1.3 x 0.42 wing the outline point (0.5, 0)
  // lands at (65, 0).
  d.points = Scaled(outline, d.size);
  d.name = name;
  return Sprite::Create(d);
}

}  // namespace

std::shared_ptr<const Sprite> Limb(float length, float width) {
  SpriteDef d;
  d.kind = SpriteKind::Capsule;
  d.size = Vec2{width, length + width} * PPU;
  d.pixelsPerUnit = PPU;
  // Puts the pivot half a width below the top, at the centre of the upper round end. Length 0.32
  // and width 0.12 give a height of 0.44 and a pivot of 1 - 0.06 / 0.44, about 0.86.
  d.pivot = {0.5f, 1 - (width * 0.5f) / (length + width)};
  d.name = "Limb";
  return Sprite::Create(d);
}

std::shared_ptr<const Sprite> Torso(float length, float width) {
  SpriteDef d;
  d.kind = SpriteKind::RoundedRect;
  const float height = length + width * 0.25f;
  d.size = Vec2{width, height} * PPU;
  d.cornerRadius = width * 0.45f * PPU;
  d.pixelsPerUnit = PPU;
  // The block reaches a tenth of its width below the hip and 0.15 of it past the neck, so it
  // overlaps its neighbours there.
  d.pivot = {0.5f, (width * 0.1f) / height};
  d.name = "Torso";
  return Sprite::Create(d);
}

std::shared_ptr<const Sprite> Head(float radius) {
  SpriteDef d;
  d.kind = SpriteKind::Circle;
  d.size = Vec2{2 * radius, 2 * radius} * PPU;
  d.pixelsPerUnit = PPU;
  // A negative pivot lies below the picture: radius 0.19 leaves a gap of about 0.03 units above
  // the neck.
  d.pivot = {0.5f, -0.08f};
  d.name = "Head";
  return Sprite::Create(d);
}

std::shared_ptr<const Sprite> Disc(float diameter) {
  SpriteDef d;
  d.kind = SpriteKind::Circle;
  d.size = Vec2{diameter, diameter} * PPU;
  d.pixelsPerUnit = PPU;
  d.name = "Disc";
  return Sprite::Create(d);
}

std::shared_ptr<const Sprite> Block(Vec2 size, float cornerRadius) {
  SpriteDef d;
  d.kind = SpriteKind::RoundedRect;
  d.size = size * PPU;
  d.cornerRadius = cornerRadius * PPU;
  d.pixelsPerUnit = PPU;
  d.name = "Block";
  return Sprite::Create(d);
}

std::shared_ptr<const Sprite> Wing(Vec2 size, Vec2 grip) {
  // Leading edge on the right, a gentle arch on top, feather tips scalloped along the bottom,
  // the longest feathers at the back.
  static const std::vector<Vec2> outline = {
      {1.00f, 0.62f}, {0.97f, 0.80f}, {0.90f, 0.93f}, {0.78f, 1.00f}, {0.62f, 1.00f}, {0.46f, 0.95f},
      {0.30f, 0.86f}, {0.15f, 0.74f}, {0.00f, 0.58f}, {0.04f, 0.40f}, {0.14f, 0.46f}, {0.17f, 0.18f},
      {0.28f, 0.32f}, {0.33f, 0.06f}, {0.44f, 0.26f}, {0.50f, 0.00f}, {0.60f, 0.24f}, {0.66f, 0.06f},
      {0.75f, 0.32f}, {0.82f, 0.22f}, {0.89f, 0.42f}, {0.95f, 0.40f},
  };
  return Feathers("Wing", outline, size, grip);
}

std::shared_ptr<const Sprite> WingCoverts(Vec2 size, Vec2 grip) {
  // A band of short feathers just behind the leading edge.
  static const std::vector<Vec2> outline = {
      {0.96f, 0.70f}, {0.90f, 0.86f}, {0.78f, 0.93f}, {0.62f, 0.93f}, {0.46f, 0.88f}, {0.30f, 0.79f},
      {0.18f, 0.70f}, {0.24f, 0.58f}, {0.32f, 0.66f}, {0.38f, 0.54f}, {0.47f, 0.63f}, {0.54f, 0.50f},
      {0.62f, 0.60f}, {0.70f, 0.50f}, {0.77f, 0.60f}, {0.85f, 0.52f}, {0.90f, 0.62f},
  };
  return Feathers("WingCoverts", outline, size, grip);
}

}  // namespace content::look
