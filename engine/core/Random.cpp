/*
 * Draws all numbers from one shared 64-bit Mersenne Twister, seeded from random_device until Seed
 * is called, so an extra draw anywhere shifts the later results.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Gen() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps give both 0 and 1 exactly.
  std::uint64_t bits = Gen()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // Range(3, 3) returns 3 without using up a draw.
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Gen());
}

Vec3 Random::InsideUnitSphere() {
  // Redraws points outside the sphere, which keeps the rest evenly spread; about 52% pass.
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace engine
