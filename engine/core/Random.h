#pragma once
// Random: one seedable generator for the whole engine, so runs can be replayed (--seed).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  /// Restarts the generator from a seed.
  static void Seed(std::uint64_t seed);
  /// A float in [min, max], both ends included.
  static float Range(float min, float max);
  /// An int in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// A float in [0, 1].
  static float Value();
  /// A point inside the unit sphere.
  static Vec3 InsideUnitSphere();
  /// A point inside the unit circle.
  static Vec2 InsideUnitCircle();
};

}  // namespace engine
