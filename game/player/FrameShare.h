#pragma once
// FrameShare: how much of a 1/60 s frame this frame is. Work done once per frame that adds up
// (a torque between physics steps, a ramp of an input value) is scaled by it, so the game plays
// the same at any refresh rate and a 60 fps frame of exactly 1/60 s keeps its values unchanged.
#include "engine/core/Time.h"

namespace game {

/// The frame length the game's per-frame amounts are tuned for, seconds.
inline constexpr float REFERENCE_FRAME = 1.0f / 60;

/// This frame's (scaled) time over REFERENCE_FRAME: 1 at 60 fps, 2 at 30, 0 while paused.
inline float FrameShare() { return engine::Time::DeltaTime() / REFERENCE_FRAME; }

/// Moves `value` by `step` towards `bound` (whose side of `value` gives the direction), as the
/// ramps do: a long frame goes as far as its time says, but never farther past `bound` than one
/// `reference` step (the 60 fps step) from the same value would have gone. With step == reference
/// the result is value + reference exactly.
inline float RampToward(float value, float step, float reference, float bound) {
  if (bound >= value) {
    const float next = value + step;
    const float limit = value + reference > bound ? value + reference : bound;
    return next < limit ? next : limit;
  }
  const float next = value - step;
  const float limit = value - reference < bound ? value - reference : bound;
  return next > limit ? next : limit;
}

}  // namespace game
