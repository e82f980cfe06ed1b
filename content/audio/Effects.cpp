// The effects: wind, the body's hit, balloon pops, the UI click and the star jingle.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/audio/Clips.h"
#include "content/audio/Synth.h"

namespace content {
namespace {

using namespace synth;

constexpr double TAU = 6.283185307179586;

// Scaled so the loudest sample reaches `peak`.
std::vector<float> Peaked(std::vector<float> samples, float peak) {
  float most = 0;
  for (float s : samples) most = std::max(most, std::fabs(s));
  // Scales up as well as down: a loudest sample of 0.5 with a peak of 0.9 multiplies everything by
  // 1.8. All-zero or empty input is returned as it is, which avoids dividing by zero.
  if (most > 0)
    for (float& s : samples) s *= peak / most;
  return samples;
}

std::vector<float> Frames(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * RATE)); }

}  // namespace

std::vector<float> MakeWind() {
  constexpr double loop = 8.0, fade = 1.0;
  // Noise through a band-pass whose centre and level drift with slow waves that repeat exactly
  // once per loop; the end is cross-faded into the start, so the loop has no seam.
  std::vector<float> raw = Frames(loop + fade);
  Noise noise(77);
  float low = 0, band = 0, pink = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Each wave makes a whole number of turns in the loop, so its value at 8 s equals that at 0 s.
    // The centre stays within 80 to 760 Hz and the gust within 0.1 to 1.0, so neither turns
    // negative.
    const double centre = 420 + 230 * std::sin(TAU * t / loop) + 110 * std::sin(TAU * 2 * t / loop + 1.0);
    const double gust = 0.55 + 0.3 * std::sin(TAU * 2 * t / loop + 0.5) + 0.15 * std::sin(TAU * 3 * t / loop + 2.0);
    pink = 0.9f * pink + 0.1f * noise.Next();
    // A state-variable filter: f sets the centre and q the damping. The order matters, since low
    // uses the previous sample's band, high needs the new low, and band then takes in the new
    // high.
    const float f = static_cast<float>(2 * std::sin(3.14159265 * centre / RATE));
    const float q = 0.9f;
    low += f * band;
    const float high = pink - low - q * band;
    band += f * high;
    raw[i] = static_cast<float>(gust * (band + 0.3f * low));
  }
  std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop * RATE));
  const std::size_t fadeFrames = static_cast<std::size_t>(fade * RATE);
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    const double w = 0.5 * 3.14159265 * static_cast<double>(i) / fadeFrames;
    // The weights' squares add up to 1, which keeps the loudness even through the fade. At i = 0
    // the result is purely raw[out.size()], the sample that followed the loop's last one, so the
    // wrap is continuous; by the end of the fade it is almost purely raw[i].
    out[i] = static_cast<float>(raw[i] * std::sin(w) + raw[out.size() + i] * std::cos(w));
  }
  return Peaked(std::move(out), 0.7f);
}

std::vector<float> MakeHit() {
  std::vector<float> s = Frames(0.45);
  const Wavetable& sine = Wavetable::Sine();
  Noise noise(5);
  double phase = 0;
  float dull = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double thump = sine.At(phase) * std::exp(-t / 0.12);
    // The pitch falls from 120 Hz towards 50 Hz. Adding up the phase step by step lets it slide
    // without jumps in the wave.
    phase += (50 + 70 * std::exp(-t / 0.04)) / RATE;
    const float n = noise.Next();
    dull += 0.25f * (n - dull);  // a low-passed crunch under the thump
    const double crunch = 0.5 * dull * std::exp(-t / 0.03) + 0.15 * n * std::exp(-t / 0.005);
    const double attack = std::min(1.0, t / 0.001);
    // The 1 ms attack starts the sound from zero, and tanh rounds off the peaks where thump and
    // crunch add up.
    s[i] = static_cast<float>(std::tanh(1.5 * attack * (thump + crunch)));
  }
  return Peaked(std::move(s), 0.9f);
}

std::vector<float> MakePop(int variant) {
  constexpr std::array<double, 3> pitch{900, 1150, 1400};
  constexpr std::array<double, 3> snap{0.006, 0.008, 0.005};
  // Clamped before it indexes the tables: -1 gives variant 0 and 7 gives variant 2.
  const std::size_t v = static_cast<std::size_t>(variant < 0 ? 0 : variant > 2 ? 2 : variant);
  std::vector<float> s = Frames(0.16);
  const Wavetable& sine = Wavetable::Sine();
  Noise noise(100 + static_cast<std::uint32_t>(v));
  double tone = 0, body = 0;
  float last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    const float n = noise.Next();
    // The difference between neighbouring noise samples favours high frequencies, which makes the
    // burst sharp.
    const double burst = (n - last) * std::exp(-t / snap[v]);  // the rubber's snap
    last = n;
    // The ring drops quickly towards 35% of its starting pitch: variant 0 goes from 900 Hz towards
    // 315 Hz.
    const double f = pitch[v] * (0.35 + 0.65 * std::exp(-t / 0.015));
    const double ring = sine.At(tone) * std::exp(-t / 0.025);
    const double thud = sine.At(body) * std::exp(-t / 0.03);
    tone += f / RATE;
    body += 180.0 / RATE;
    const double attack = std::min(1.0, t / 0.0005);
    s[i] = static_cast<float>(attack * (0.6 * burst + 0.5 * ring + 0.3 * thud));
  }
  return Peaked(std::move(s), 0.9f);
}

std::vector<float> MakeClick() {
  std::vector<float> s = Frames(0.07);
  const Wavetable& sine = Wavetable::Sine();
  double pc = 0, pm = 0, pb = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Phases count in cycles, so the modulation depth of 1.2 radians is divided by TAU, giving
    // about 0.19 cycles at the start. It fades twice as fast as the blip, so the click turns
    // duller before it dies away.
    const double index = 1.2 * std::exp(-t / 0.006) / TAU;
    const double blip = sine.At(pc + index * sine.At(pm)) * std::exp(-t / 0.012);
    const double body = sine.At(pb) * std::exp(-t / 0.02);
    pc += 1800.0 / RATE;
    pm += 3600.0 / RATE;
    pb += 700.0 / RATE;
    const double attack = std::min(1.0, t / 0.0005);
    s[i] = static_cast<float>(attack * (blip + 0.4 * body));
  }
  return Peaked(std::move(s), 0.8f);
}

std::vector<float> MakeStar() {
  Track t(1.9, false);
  // C6 E6 G6 C7 rising, then the top of the chord rings on.
  constexpr std::array<int, 4> run{84, 88, 91, 96};
  // The four notes start 0.08 s apart, the last at 0.24 s, before the chord comes in at 0.4 s.
  for (std::size_t i = 0; i < run.size(); ++i) Bell(t, 0.08 * i, run[i], 0.5, 0.3f, 0.5f);
  for (int note : {88, 91, 96}) Bell(t, 0.4, note, 1.0, 0.15f, 0.5f);
  // Notes overlap and add up, so the level is set once on the finished mix.
  return Peaked(t.Mono(), 0.85f);
}

}  // namespace content
