#pragma once
// Bounds: an axis-aligned box in the world's x-y plane.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box (world units). Empty boxes have min > max.
struct Bounds {
  Vec2 min{1, 1};
  Vec2 max{-1, -1};

  /// True for the box that holds nothing yet.
  constexpr bool Empty() const { return min.x > max.x || min.y > max.y; }
  /// Width and height (zero for an empty box).
  constexpr Vec2 Size() const { return Empty() ? Vec2{} : Vec2{max.x - min.x, max.y - min.y}; }
  /// Middle of the box.
  constexpr Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  /// Half the size.
  constexpr Vec2 Extents() const { return Size() * 0.5f; }
  /// Grows the box to hold `p`.
  void Encapsulate(Vec2 p) {
    if (Empty()) {
      min = max = p;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  /// Whether `p` lies inside or on the edge.
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine
