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
  /// Width, world units. Two blocks keep half a width of ground ahead of the followed object at
  /// the worst moment (just before a move): 40 units, past the right edge of the widest view
  /// (21:9 at the fastest zoom) with room to spare.
  int size = 80;
  int segments = 12;                        ///< sections of the top edge (one every 6.7 units)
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
