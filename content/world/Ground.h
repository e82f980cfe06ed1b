#pragma once
// The ground prefab: a block of earth with a band of grass along its top, on the ground layer.
// Flat sandbox ground and launch ledges are made from it; the endless ground is TerrainBlock's.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsMaterial.h"

namespace content {

struct GroundBlockDef {
  std::string name = "Ground";
  engine::Vec2 top{};         ///< the middle of the top edge, world units
  engine::Vec2 size{40, 10};  ///< world units
  float cornerRadius = 0;     ///< the earth's corners, world units; 0 square (and the grass square too)
  float grassHeight = 0.16f;  ///< the grass band, world units
  float grassRise = 0;        ///< how far the grass stands above the top, world units
  int sortingOrder = 0;       ///< the earth's; the grass draws one above it
  engine::Ref<engine::PhysicsMaterial> material{};  ///< none: the engine's default surface
};

/// The ground's object (layer GROUND_LAYER, tag "Ground", a box collider the size of the earth)
/// with its grass as the child "Grass".
engine::GameObject& MakeGround(engine::Scene& scene, const GroundBlockDef& def);

}  // namespace content
