/*
 * Stores keys in strictly rising time order and reads values between them by cubic Hermite
 * interpolation. The constructor and the factories all go through AddKey, which keeps that order;
 * Evaluate relies on it for its binary search and for a non-zero key spacing.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below, so one key holds v1 everywhere.
  if (t0 == t1) return Curve({{t0, v1, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({{t0, v1, 0, 0}});
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

int Curve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int Curve::AddKey(Keyframe key) {
  assert(std::isfinite(key.time) && "a key's time must be a number");
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  auto added = keys_.insert(it, key);  // may move the storage: measure from the new begin
  return static_cast<int>(added - keys_.begin());
}

float Curve::Duration() const { return keys_.size() < 2 ? 0 : keys_.back().time - keys_.front().time; }

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // A number that passed both clamps lies strictly inside the key range, so next has a key before
  // it and is not the end.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float tt, const Keyframe& k) { return tt < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // a step
  const float dt = b.time - a.time;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights. Tangents are per second while s runs 0 to 1, hence the factor dt. With flat
  // keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
