#pragma once
// The terrain block prefab: a noise-edged slab of ground with a grass edge on the ground layer.
#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteShape.h"
#include "game/world/TerrainScript.h"

namespace content {

/// One block of ground. Two blocks one width apart, offsets one apart, leapfrog into endless ground.
struct TerrainBlockDef {
  engine::Vec2 position;                    ///< the block's centre on its top line, world units
  float offset = 0;                         ///< place along the noise
  engine::Ref<engine::GameObject> target;   ///< the followed object
  int size = 40;                            ///< width, world units
  int segments = 6;                         ///< sections of the top edge
  float displacement = 9;                   ///< peak-to-peak height of the top edge
  /// Collider edge off the outline: a little outwards, so neighbouring blocks overlap and nothing
  /// (not even a ray through the very corner) slips between them.
  float colliderOffset = 0.05f;
  bool debug = false;                       ///< the block's log lines
};

/// Gives `shape` the look of the game's filled ground: earth darkening with depth under a band of
/// grass along the edges that face up (terrain blocks and the ground of hand-made levels).
void SetGroundLook(engine::SpriteShape& shape);

/// Builds a terrain block in `scene` and returns its object (layer GROUND_LAYER, tag "Ground", the
/// catalogue's surface material).
engine::GameObject& MakeTerrainBlock(engine::Scene& scene, const TerrainBlockDef& def);

}  // namespace content
