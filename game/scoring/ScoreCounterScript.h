#pragma once
// ScoreCounterScript: turns flight into points. Each physics step it measures how close the
// character flies to the ground (or, failing that, to what is above it) and derives a multiplier:
// the lower, the higher. A once-a-second tick adds points times the multiplier in force and shows
// that multiplier on a label. The object it sits on must travel with the character.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"

namespace game {

class ScoreCounterScript : public engine::Component {
 public:
  /// The run's score (points); set to 0 on start, raised by each tick (content-set).
  engine::Ref<FloatVariable> currentScoreVariable;
  /// True once the character is dead (content-set).
  engine::Ref<BoolVariable> isDeadVariable;
  /// True while the character is in its flying state (content-set).
  engine::Ref<BoolVariable> isFlyingVariable;
  /// The multiplier label (content-set).
  engine::Ref<engine::TextLabel> text;
  /// The label's animation: trigger "ChangeTextTrigger" and bool "TextOn" (content-set).
  engine::Ref<engine::Animator> textAnimator;
  /// Length of the measuring ray, world units.
  float maxDistance = 10;
  /// The largest multiplier, reached at distance 0.
  float incrementSpeed = 5;
  /// Seconds of game time between ticks; read once, on start.
  float intervalInSeconds = 1;
  /// Points per tick at multiplier 1.
  int pointsPerTick = 1;
  /// Direction of the measuring ray (straight down); only x and y are used.
  engine::Vec3 direction{0, -1, 0};
  /// Layers the ray hits; set on start to the ground layer 12 alone, whatever it held.
  std::uint32_t mask = engine::ALL_LAYERS;
  /// The multiplier measured by the latest physics step.
  int currentMultiplier = 0;
  /// What currentMultiplier was at the previous tick.
  int previousMultiplier = 0;
  /// The multiplier in force: shown and used for points.
  int activeMultiplier = 0;

  /// The layer mask of the ground (layer 12).
  static constexpr std::uint32_t GROUND_MASK = 1u << 12;

  /// Clears the score and the label and schedules the tick: first after 2 s, then every interval.
  void OnStart() override;
  /// Measures the distance and updates currentMultiplier, only in flight and alive.
  void OnPhysicsStep() override;

 private:
  void Tick();
  void SetText();
};

}  // namespace game
