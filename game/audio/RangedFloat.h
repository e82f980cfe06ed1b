#pragma once
// RangedFloat: a range to draw a random value from, both ends included.

namespace game {

struct RangedFloat {
  float minValue = 0;
  float maxValue = 0;
};

}  // namespace game
