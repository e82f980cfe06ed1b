#pragma once
// Coverage: what opaque drawing is certain to cover on the device, kept as one span of rows per
// vertical strip of the screen. The scene renderer gathers it from the front of the draw order
// backwards, so that each large renderer leaves out what is drawn over later anyway.
#include <array>
#include <cmath>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Coverage {
 public:
  /// Vertical strips across the device.
  static constexpr int STRIPS = 32;
  /// Pixels kept out of every covered span at its ends, so that the edge of what covers it (and
  /// any smoothing of that edge) always has what lies behind it under it.
  static constexpr float MARGIN = 2;

  /// Nothing covered on a device `width` pixels wide.
  explicit Coverage(int width = 1);

  bool Empty() const { return empty_; }
  /// The left edge of strip `s` (0..STRIPS; STRIPS gives the device's width), a whole pixel, so
  /// that cuts along it are exact.
  float StripLeft(int s) const { return std::floor(static_cast<float>(s) * width_ / STRIPS); }
  /// The strip a device x lies in (clamped to the strips).
  int StripAt(float x) const;
  /// Whether strip `s` has a covered span, and its rows (device y grows downwards).
  bool Span(int s, float& top, float& bottom) const {
    top = top_[s];
    bottom = bottom_[s];
    return top < bottom;
  }

  /// The rows every covered span lies between (top >= bottom when nothing is covered).
  void Extent(float& top, float& bottom) const;

  /// Adds what the filled simple polygon `outline` (device pixels) covers for certain: in each
  /// strip it spans whole, the rows every vertical line through the strip crosses inside it. A
  /// strip where some line meets the polygon more than once adds nothing (the holes of a
  /// concave outline are never taken as covered).
  void AddOutline(std::span<const Vec2> outline);

 private:
  // Joins a span to strip s: overlapping spans merge, else the taller one stays.
  void Join(int s, float top, float bottom);

  float width_;
  std::array<float, STRIPS> top_, bottom_;
  bool empty_ = true;
};

}  // namespace engine
