#pragma once
// LevelWorld: a hand-made level's things, built into its scene from its LevelDef: the stretches of
// ground, the obstacles (still or moving), the balloons of the "Collectables" group, the goal and
// the limit areas. The scene wires what they do through LevelWorldWiring; the balloons and the
// goal are tagged "target", so the arrows point to them.
#include <functional>

#include "content/levels/LevelDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/data/BoolVariable.h"

namespace content {

/// What the level's things do.
struct LevelWorldWiring {
  engine::Ref<game::BoolVariable> isDead;      ///< balloons and the goal ignore a dead character
  std::function<void(float share)> collected;  ///< a balloon popped, with its share of the score
  std::function<void()> goalReached;           ///< the goal was entered
  std::function<void()> limitEntered;          ///< a limit area was entered
};

/// What was built.
struct LevelWorld {
  engine::GameObject* collectables = nullptr;  ///< "Collectables": one child per balloon
  engine::GameObject* goal = nullptr;
};

/// The smallest axis-aligned box around everything of a level, world units.
struct LevelExtent {
  engine::Vec2 min;  ///< lower left
  engine::Vec2 max;  ///< upper right
};

/// What `level` spans: its ground down to its depth, its obstacles along their whole way, its
/// pick-ups, goal, limit areas and start. Nothing of the level lies outside it.
LevelExtent MeasureLevel(const LevelDef& level);

/// Builds `level`'s things into `scene`.
LevelWorld MakeLevelWorld(engine::Scene& scene, const LevelDef& level, const LevelWorldWiring& wiring);

/// One stretch of ground: a filled shape under `ground.outline` with grass along its top, on the
/// ground layer with the catalogue's surface.
engine::GameObject& MakeOutlineGround(engine::Scene& scene, const GroundDef& ground);

/// Whether every balloon of a "Collectables" group has popped (a removed one has).
bool AllCollected(const engine::GameObject& collectables);

}  // namespace content
