#pragma once
// TerrainScript: one block of the endless ground. Its outline is a flat-bottomed slab whose top
// edge follows Perlin noise; once the followed object is a block width past it, the block jumps
// two widths ahead and rebuilds from the next stretch of noise.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/SpriteShape.h"

namespace game {

class TerrainScript : public engine::Component {
 public:
  /// Block width in local units (20..100); also the trigger distance and half the move step.
  int size = 40;
  /// Sections of the upper edge (4..20).
  int segments = 4;
  /// Peak-to-peak height range of the upper edge (1..100).
  float displacement = 2;
  /// Scale of offset in the noise coordinate (at least 0.0001).
  float frequency = 1;
  /// Position of the block along the noise; +2 per move.
  float offset = 0;
  /// Not read by the terrain.
  float slope = 0.5f;
  /// Offset of the collider's edge from the outline (-0.5..0.5), handed to the sprite shape.
  float colliderOffset = 0;
  /// The followed object: its x decides when the block moves.
  engine::Ref<engine::GameObject> target;
  /// Friction and bounce of the ground's collider.
  engine::Ref<engine::PhysicsMaterial> groundMaterial;
  /// Writes "Terrain > Awake()" and "Terrain > MoveBlock()".
  bool debug = false;
  /// Not read by the terrain.
  float screenWidth = 0;
  /// The sprite shape on the own object, found on creation.
  engine::Ref<engine::SpriteShape> shape;

  /// Rebuilds the outline and the collider from the current offset.
  void BuildTerrainBlock();
  /// Moves the block two widths forward (true) or back (false) along its right direction and
  /// rebuilds it.
  void MoveBlock(bool goingRight);
  /// Times the outline was built (on creation and after every move). For tests and benchmarks.
  int BuildCount() const { return buildCount_; }

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  int buildCount_ = 0;
};

}  // namespace game
