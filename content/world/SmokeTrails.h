#pragma once
// The smoke trails of the smoke shop: one table of what each is called, costs and looks like. The
// shop's items, the trails behind the character and the shop's previews all read it, so the
// picture in the shop is the trail in the air.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"

namespace content {

/// One trail; its place in the table is its item's index in the smoke shop.
struct SmokeTrailDef {
  const char* name;      ///< the emitter object's name
  const char* titleKey;  ///< localisation key of its name in the shop
  int price;             ///< money
};

/// Every trail, in shop order. Item 0 is the one a new player has, for nothing.
std::span<const SmokeTrailDef> SmokeTrails();

/// How a trail's particles look and how many there are.
struct TrailLook {
  engine::ParticleSettings settings{};
  float rateOverTime = 4;      ///< particles per second
  float rateOverDistance = 3;  ///< particles per world unit flown
  int maxParticles = 600;
};

/// The look of trail `index` (past the table's end the looks start over).
TrailLook TrailLookOf(std::size_t index);

/// Gives `emitter` the look of trail `index`.
void SetTrailLook(engine::ParticleEmitter& emitter, std::size_t index);

/// The colours of trail `index` from a particle's birth to its end, opaque: the shop's preview.
std::vector<engine::GradientStop> TrailColours(std::size_t index);

}  // namespace content
