#pragma once
// LowpassFilter: a second-order Butterworth low-pass (a biquad, transposed direct form II) for
// one channel. Cheap enough to run per group and channel on the mixing thread.
#include <cmath>

namespace engine {

/// Biquad coefficients of a low-pass; Q = 1/sqrt(2) gives a flat pass band.
struct LowpassCoefficients {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;  ///< normalised so a0 is 1; the defaults pass all

  /// Coefficients for `cutoff` Hz at `sampleRate` frames per second. The cutoff is kept between
  /// 10 Hz and just below half the sample rate.
  static LowpassCoefficients For(float cutoff, float sampleRate) {
    const float nyquist = 0.5f * sampleRate;
    if (cutoff < 10.0f) cutoff = 10.0f;
    if (cutoff > 0.98f * nyquist) cutoff = 0.98f * nyquist;
    const double w0 = 2.0 * 3.14159265358979323846 * cutoff / sampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * 0.70710678118654752);
    const double a0 = 1.0 + alpha;
    LowpassCoefficients c;
    c.b0 = static_cast<float>((1.0 - cosw) * 0.5 / a0);
    c.b1 = static_cast<float>((1.0 - cosw) / a0);
    c.b2 = c.b0;
    c.a1 = static_cast<float>(-2.0 * cosw / a0);
    c.a2 = static_cast<float>((1.0 - alpha) / a0);
    return c;
  }
};

/// The running state of one channel's filter.
struct LowpassFilter {
  float z1 = 0, z2 = 0;  ///< the two delayed states

  /// Filters `n` samples spaced `stride` floats apart, in place.
  void Process(const LowpassCoefficients& c, float* samples, int n, int stride) {
    float s1 = z1, s2 = z2;
    for (int i = 0; i < n; ++i) {
      float& x = samples[i * stride];
      const float y = c.b0 * x + s1;
      s1 = c.b1 * x - c.a1 * y + s2;
      s2 = c.b2 * x - c.a2 * y;
      x = y;
    }
    // Denormals would make a silent tail cost more than the sound did.
    if (std::fabs(s1) < 1e-20f) s1 = 0;
    if (std::fabs(s2) < 1e-20f) s2 = 0;
    z1 = s1;
    z2 = s2;
  }
  /// Forgets the past (silence before).
  void Reset() { z1 = z2 = 0; }
};

}  // namespace engine
