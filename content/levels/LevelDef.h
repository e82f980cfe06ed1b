#pragma once
// LevelDef: one hand-made level as its file describes it, in plain values (no engine objects).
// World units, y up; angles in degrees, counter-clockwise; times in seconds.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

/// One stretch of ground: its top edge from left to right; the ground fills in below it.
struct GroundDef {
  std::vector<engine::Vec2> outline;  ///< at least 2 points, x strictly rising
  float depth = 10;                   ///< how far the ground reaches below its lowest point
};

/// An axis-aligned box: a limit area.
struct AreaDef {
  engine::Vec2 position;   ///< centre
  engine::Vec2 size{1, 1};  ///< full width and height
};

/// A back-and-forth movement: from the obstacle's position to `to` and back once per period.
struct MotionDef {
  engine::Vec2 to;
  float period = 4;
};

enum class ObstacleShape { Box, Circle };

/// Something solid to fly around; hitting it ends the run.
struct ObstacleDef {
  ObstacleShape shape = ObstacleShape::Box;
  engine::Vec2 position;    ///< centre
  engine::Vec2 size{1, 1};  ///< box: full width and height
  float rotation = 0;       ///< box: degrees
  float radius = 0.5f;      ///< circle
  std::optional<MotionDef> moves;  ///< none: it stands still
};

enum class CollectableKind { Balloon };

/// A pick-up of the level's "Collectables" group; touching it adds its share of the score.
struct CollectableDef {
  CollectableKind kind = CollectableKind::Balloon;
  engine::Vec2 position;  ///< centre
  float score = 0;        ///< share of the level's score, above 0 and at most 1
};

/// The goal: a trigger box that ends the run and adds its share of the score.
struct GoalDef {
  engine::Vec2 position;    ///< centre
  engine::Vec2 size{2, 4};  ///< full width and height
  float score = 1;          ///< share of the level's score, above 0 and at most 1
};

struct LevelDef {
  /// The level's scene and level asset name: the file name without ".json".
  std::string name;
  /// Localisation key of the level's title.
  std::string title;
  /// Total of stars needed to unlock the level.
  int requiredStars = 0;
  /// Where the character stands at the start (its feet).
  engine::Vec2 start;
  /// At least one stretch of ground.
  std::vector<GroundDef> ground;
  std::vector<ObstacleDef> obstacles;
  /// The "Collectables" group; with the goal their scores add up to 1.
  std::vector<CollectableDef> collectables;
  GoalDef goal;
  /// At least one limit area: entering one ends the run.
  std::vector<AreaDef> limits;
};

}  // namespace content
