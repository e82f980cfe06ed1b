/*
 * Advances a clock that wraps at the period and has At turn it into a position. Each position is
 * computed from the start point, not from the previous one, so rounding does not pile up.
 */
#include "game/world/BackAndForth.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

engine::Vec2 BackAndForth::At(engine::Vec2 from, engine::Vec2 to, float period, float t) {
  if (!(period > 0)) return from;
  // Kept within one period, so a long run loses no precision.
  const double phase = std::fmod(static_cast<double>(t), static_cast<double>(period)) / period;
  // With period 4, t = 1 gives k = 0.5, midway, and t = 2 gives k = 1, the far end.
  const auto k = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
  return from + (to - from) * k;
}

void BackAndForth::OnStart() {
  from_ = transform().Position().xy();
  time_ = 0;
}

void BackAndForth::OnPhysicsStep() {
  // A zero divisor would make the time NaN, so a period of 0 or less wraps at 1.
  time_ = std::fmod(time_ + engine::Time::DeltaTime(), period > 0 ? period : 1.0f);
  const engine::Vec3 p = transform().Position();
  transform().SetPosition({At(from_, to, period, time_), p.z});
}

}  // namespace game
