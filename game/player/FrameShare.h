#pragma once
// FrameShare: how much of a 1/60 s frame this frame is. Work done once per frame that adds up
// (a ramp of an input value) is scaled by it, so the game plays the same at any refresh rate and
// a 60 fps frame of exactly 1/60 s keeps its values unchanged. (Forces belong in the physics
// steps: PlayerController's damping torque acts there, at the same rate per 1/60 s.)
#include "engine/core/Time.h"

namespace game {

/// The frame length the game's per-frame amounts are tuned for, seconds.
inline constexpr float REFERENCE_FRAME = 1.0f / 60;

/// This frame's (scaled) time over REFERENCE_FRAME: 1 at 60 fps, 2 at 30, 0 while paused.
inline float FrameShare() { return engine::Time::DeltaTime() / REFERENCE_FRAME; }

/// Moves `value` by `step` towards `bound` (whose side of `value` gives the direction), as the
/// ramps do, stopping at `bound`. A step of exactly `reference` (a 60 fps frame) is the ramp's own
/// and is taken whole, as it always was, even where rounding leaves it a hair past `bound`.
inline float RampToward(float value, float step, float reference, float bound) {
  const float next = bound >= value ? value + step : value - step;
  if (step == reference) return next;
  return bound >= value ? (next < bound ? next : bound) : (next > bound ? next : bound);
}

}  // namespace game
