#pragma once
// ViewFit: how a camera view framed for a reference screen shape fits the screen's shape. On a
// narrower screen (a phone held upright) the view grows taller, halfway between keeping the
// height and keeping the width on a logarithmic scale, and distances across it shrink with the
// visible width, so what stood at a place of the reference screen stands at the same place of
// this one. A wider screen keeps the height and shows more to the sides.
#include <cmath>

namespace game {

struct ViewFit {
  float size = 1;    ///< factor on the orthographic size (and on distances up and down)
  float across = 1;  ///< factor on distances across the view

  /// The fit of a screen `aspect` (width over height) for a view framed at `referenceAspect`;
  /// a reference of 0 or less leaves the view as it is.
  static ViewFit For(float aspect, float referenceAspect) {
    if (referenceAspect <= 0 || aspect <= 0 || aspect >= referenceAspect) return {};
    const float grow = std::sqrt(referenceAspect / aspect);
    return {grow, 1 / grow};
  }
};

}  // namespace game
