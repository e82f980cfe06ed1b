#pragma once
// The character's pictures, made in code: rounded limbs, a suited torso, a head with goggles and
// feathered wings. White shapes, tinted by their renderers with the palette's colours.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace content::look {

/// Sprite pixels per world unit of every character picture.
inline constexpr float PPU = 100;

/// A capsule `length` long between its two joint centres and `width` thick, hanging down from its
/// origin (the upper joint): it reaches width / 2 past both joints.
std::shared_ptr<const engine::Sprite> Limb(float length, float width);
/// The torso: a rounded block from the hip (origin) up to the neck.
std::shared_ptr<const engine::Sprite> Torso(float length, float width);
/// A disc standing on its origin (the neck).
std::shared_ptr<const engine::Sprite> Head(float radius);
/// A disc centred on its origin.
std::shared_ptr<const engine::Sprite> Disc(float diameter);
/// A rounded block centred on its origin.
std::shared_ptr<const engine::Sprite> Block(engine::Vec2 size, float cornerRadius);
/// A feathered wing `size` big (chord along x, leading edge at +x); its origin, the grip, lies at
/// `grip` (a fraction of the size from the bottom left).
std::shared_ptr<const engine::Sprite> Wing(engine::Vec2 size, engine::Vec2 grip);
/// The row of covert feathers drawn over a wing of the same size and grip.
std::shared_ptr<const engine::Sprite> WingCoverts(engine::Vec2 size, engine::Vec2 grip);

}  // namespace content::look
