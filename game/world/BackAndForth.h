#pragma once
// BackAndForth: moves its object from where it starts to `to` and back, once every `period`
// seconds of game time, slowing at both ends. A moving obstacle of a level carries it, on a
// kinematic body that follows its transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BackAndForth : public engine::Component {
 public:
  /// The far end of the way, world units (content-set).
  engine::Vec2 to;
  /// Seconds for the way there and back; 0 or less keeps the object where it starts.
  float period = 4;

  /// Where the object is `t` seconds after it set off from `from`: the far end at half a period.
  static engine::Vec2 At(engine::Vec2 from, engine::Vec2 to, float period, float t);

  /// Takes the start.
  void OnStart() override;
  /// Moves on by the step.
  void OnPhysicsStep() override;

 private:
  engine::Vec2 from_;
  float time_ = 0;
};

}  // namespace game
