#pragma once
// Curve: a value over time through keys, cubic Hermite between them.
#include <vector>

namespace engine {

/// One key of a curve. Tangents are slopes (value units per second); an infinite tangent holds
/// the key's value until the next key (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key
  float outTangent = 0;  ///< slope leaving the key
};

/// A value curve. Before the first key it holds the first value, after the last key the last;
/// an empty curve reads 0.
class Curve {
 public:
  Curve() = default;
  /// Takes keys in any order; they are sorted by time (a repeated time keeps the first).
  explicit Curve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Starts and ends flat, S-shaped between (t0, v0) and (t1, v1).
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  /// One value for ever.
  static Curve Constant(float value);

  /// The value at time `t`.
  float Evaluate(float t) const;
  /// Adds a key with flat tangents; returns its index, or -1 when a key has that time already.
  int AddKey(float time, float value);
  /// Adds a key; returns its index, or -1 when a key has that time already (or it is not a number).
  int AddKey(Keyframe key);
  /// Number of keys.
  int Length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// Time of the last key minus that of the first, seconds (0 with fewer than two keys).
  float Duration() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
