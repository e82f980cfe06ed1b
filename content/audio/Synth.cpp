/*
 * Each instrument turns its start and length into frames, steps integer phases through a
 * wavetable, shapes the result with an envelope or a decaying level, and adds it frame by frame to
 * a shared Track. Notes mix by plain addition, so the level grows with their number and Normalize
 * belongs after the last note, before Stereo or Mono copies the buffer out. Envelope and Noise
 * keep state and move on by one frame per Next call, so a note needs its own Envelope, while one
 * Noise can run on through many hits.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

constexpr double TAU = 6.283185307179586;

// Rounds to the nearest frame and turns negative times into 0: 0.3125 s gives frame 10000, -0.1 s
// gives frame 0.
std::size_t FrameAt(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * RATE + 0.5); }

/// A soft clip close to tanh, without its cost.
float Soft(float x) {
  // At x = 3 the ratio below is exactly 1 (3 * 36 / 108); without the clamp, larger input would
  // climb past 1 again.
  x = std::clamp(x, -3.0f, 3.0f);
  return x * (27 + x * x) / (27 + 9 * x * x);
}

}  // namespace

// Twelve notes double the frequency, so 81 gives 880 Hz. Fractions are allowed, and Pad relies on
// them for its detuning.
double Hz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// --- Track ---

Track::Track(double seconds, bool loop) : left_(FrameAt(seconds)), right_(FrameAt(seconds)), loop_(loop) {}

// The modulo handles a write any number of lengths past the end: in a loop of 1000 frames, frame
// 2300 lands on 300. The empty check keeps it from dividing by zero.
void Track::Add(std::size_t frame, float l, float r) {
  if (frame >= left_.size()) {
    if (!loop_ || left_.empty()) return;
    frame %= left_.size();
  }
  left_[frame] += l;
  right_[frame] += r;
}

Pan::Pan(float position) {
  // Position 0..1 becomes a quarter turn, so the squares of both gains always sum to 2. The factor
  // of root two makes the centre 1 on each side; hard left is about 1.41 and 0.
  const double p = std::clamp(position, 0.0f, 1.0f) * TAU / 4;
  l = static_cast<float>(std::cos(p) * 1.41421356);
  r = static_cast<float>(std::sin(p) * 1.41421356);
}

// One factor serves both sides, which keeps the stereo balance; a quiet mix is raised just as a
// loud one is lowered. Silence returns early, as there is no peak to divide by.
void Track::Normalize(float peak) {
  float most = 0;
  for (std::size_t i = 0; i < left_.size(); ++i) most = std::max({most, std::fabs(left_[i]), std::fabs(right_[i])});
  if (most <= 0) return;
  const float k = peak / most;
  for (std::size_t i = 0; i < left_.size(); ++i) {
    left_[i] *= k;
    right_[i] *= k;
  }
}

std::vector<float> Track::Stereo() const {
  std::vector<float> out(2 * left_.size());
  for (std::size_t i = 0; i < left_.size(); ++i) {
    out[2 * i] = left_[i];
    out[2 * i + 1] = right_[i];
  }
  return out;
}

std::vector<float> Track::Mono() const {
  std::vector<float> out(left_.size());
  for (std::size_t i = 0; i < left_.size(); ++i) out[i] = 0.5f * (left_[i] + right_[i]);
  return out;
}

// --- Wavetable, Noise ---

Wavetable::Wavetable(std::initializer_list<float> harmonics) : table_((1u << BITS) + 1) {
  const int size = 1 << BITS;
  float most = 0;
  for (int i = 0; i < size; ++i) {
    double v = 0;
    int n = 1;
    for (float h : harmonics) v += h * std::sin(TAU * n++ * i / size);
    table_[i] = static_cast<float>(v);
    most = std::max(most, std::fabs(table_[i]));
  }
  // Scaled to a peak of 1, so an instrument's gain means the same whatever its harmonics add up
  // to. All-zero harmonics stay silent.
  if (most > 0)
    for (float& v : table_) v /= most;
  // At reads point i + 1 as well, so the last index, 2047, needs this extra point. It is copied
  // after the scaling to match the first.
  table_[size] = table_[0];
}

const Wavetable& Wavetable::Sine() {
  // Never freed: sounds are made on a worker thread that may still run while the process ends.
  static const Wavetable* sine = new Wavetable{1.0f};
  return *sine;
}

Envelope::Envelope(double attack, double decay, double length, double release)
    : attackFrames_(FrameAt(attack)),
      releaseStart_(FrameAt(length)),
      releaseFrames_(std::max<std::size_t>(1, FrameAt(release))),
      fall_(decay > 0 ? std::exp(-1.0 / (decay * RATE)) : 1.0) {}

// The level holds at 1 through the attack and begins to fall only afterwards. The release
// multiplies whatever has been reached, so a note shorter than its attack fades from partway up
// the ramp, and frames past the release give 0.
float Envelope::Next() {
  const std::size_t i = frame_++;
  double v = level_;
  if (i < attackFrames_)
    v *= static_cast<double>(i) / attackFrames_;
  else
    level_ *= fall_;
  if (i >= releaseStart_) v *= std::max(0.0, 1.0 - static_cast<double>(i - releaseStart_) / releaseFrames_);
  return static_cast<float>(v);
}

// Shifts and xors never turn a nonzero state into zero, while zero would repeat forever; the
// constructor therefore replaces a zero seed.
float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// --- instruments ---

void Pad(Track& t, double start, double length, std::initializer_list<int> notes, float gain) {
  // Harmonics falling off quickly: a saw with its brightness rolled away. Each note has two
  // voices a few cents apart, one to each side, whose slow beating makes the chorus.
  static const Wavetable& warm = *new Wavetable{1.0f, 0.45f, 0.25f, 0.14f, 0.08f, 0.04f};  // never freed, as Sine()
  // Room for eight notes at two voices each; further notes are left out. Voices are added in
  // pairs, so the count stays even and the loop below can read v + 1.
  constexpr int MAX = 16;
  std::uint32_t phase[MAX], step[MAX];
  int voices = 0;
  for (int note : notes)
    for (double cents : {-6.0, 6.0})
      if (voices < MAX) {
        // Cents are hundredths of a semitone: for note 69 the pair sounds at about 438.5 and 441.5
        // Hz and beats some three times a second.
        step[voices] = Wavetable::Step(Hz(note + cents / 100.0));
        phase[voices] = static_cast<std::uint32_t>(voices * 0x2f000000u);  // spread starts: no thump
        ++voices;
      }
  const Pan left(0.3f), right(0.7f);
  const double release = 0.9;
  Envelope env(0.6, 0, length, release);
  const std::size_t first = FrameAt(start), frames = FrameAt(length + release);
  for (std::size_t i = 0; i < frames; ++i) {
    float l = 0, r = 0;
    for (int v = 0; v < voices; v += 2) {
      l += warm.At(phase[v]);
      r += warm.At(phase[v + 1]);
      phase[v] += step[v];
      phase[v + 1] += step[v + 1];
    }
    const float e = gain * env.Next();
    t.Add(first + i, e * (l * left.l + r * right.l), e * (l * left.r + r * right.r));
  }
}

void Piano(Track& t, double start, int note, double length, float gain, float panPosition) {
  const Wavetable& sine = Wavetable::Sine();
  const Pan pan(panPosition);
  const double release = 0.25;
  const std::uint32_t step = Wavetable::Step(Hz(note));
  const std::size_t first = FrameAt(start), frames = FrameAt(length + release);
  Envelope env(0.004, 1.1, length, release);
  // FM with the modulator at the carrier's frequency; a fast-fading 7x "tine" adds the attack.
  const double indexFall = std::exp(-1.0 / (0.35 * RATE)), tineFall = std::exp(-1.0 / (0.02 * RATE));
  // Modulation depths are given in radians and divided by TAU, since Phase takes cycles.
  double index = 1.6 / TAU, tine = 0.35 / TAU;
  std::uint32_t pc = 0, pt = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    // The constant 0.25 remains once the index has faded, so the tail keeps a little colour
    // instead of ending as a pure sine.
    const double mod = (index + 0.25 / TAU) * sine.At(pc) + tine * sine.At(pt);
    // A negative offset wraps to a large unsigned phase, and the addition wraps back: -0.25 cycles
    // steps back a quarter turn.
    const float x = sine.At(pc + Wavetable::Phase(mod));
    t.Add(first + i, gain * env.Next() * x, pan);
    index *= indexFall;
    tine *= tineFall;
    pc += step;
    pt += 7 * step;
  }
}

void Bell(Track& t, double start, int note, double length, float gain, float panPosition) {
  const Wavetable& sine = Wavetable::Sine();
  const Pan pan(panPosition);
  const double f = Hz(note), release = 0.4;
  const std::uint32_t sc = Wavetable::Step(f), sm = Wavetable::Step(3.5 * f), sb = Wavetable::Step(0.5 * f);
  const std::size_t first = FrameAt(start), frames = FrameAt(length + release);
  Envelope env(0.002, 0.7, length, release);
  const double indexFall = std::exp(-1.0 / (0.25 * RATE)), bodyFall = std::exp(-1.0 / (1.2 * RATE));
  // The two parts start at 0.7 + 0.3 = 1. The octave-below body fades more slowly than the
  // modulation, so the brightness goes first.
  double index = 2.2 / TAU, body = 0.3;
  std::uint32_t pc = 0, pm = 0, pb = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float bright = sine.At(pc + Wavetable::Phase(index * sine.At(pm)));
    const float x = static_cast<float>(0.7 * bright + body * sine.At(pb));
    t.Add(first + i, gain * env.Next() * x, pan);
    index *= indexFall;
    body *= bodyFall;
    pc += sc;
    pm += sm;
    pb += sb;
  }
}

void Bass(Track& t, double start, int note, double length, float gain) {
  const Wavetable& sine = Wavetable::Sine();
  const Pan centre(0.5f);
  const double release = 0.06;
  const std::uint32_t step = Wavetable::Step(Hz(note));
  const std::size_t first = FrameAt(start), frames = FrameAt(length + release);
  Envelope env(0.008, 0.6, length, release);
  std::uint32_t p = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    // Multiplying one phase keeps the harmonics locked together, and unsigned overflow just drops
    // whole cycles.
    const float x = sine.At(p) + 0.25f * sine.At(2 * p) + 0.08f * sine.At(3 * p);
    // The envelope comes after the clip, so the note keeps its tone as it fades.
    t.Add(first + i, gain * env.Next() * Soft(1.3f * x), centre);
    p += step;
  }
}

void Kick(Track& t, double start, float gain) {
  const Wavetable& sine = Wavetable::Sine();
  const Pan centre(0.5f);
  const std::size_t first = FrameAt(start), frames = FrameAt(0.45);
  Envelope env(0.002, 0.16, 0.4, 0.05);
  // The pitch falls from 120 to 45 Hz in the first few tens of milliseconds.
  const double sweepFall = std::exp(-1.0 / (0.03 * RATE));
  double sweep = 75;
  std::uint32_t p = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    t.Add(first + i, gain * env.Next() * sine.At(p), centre);
    // The frequency changes each frame, so the phase is accumulated; computing it from time times
    // frequency would bend the sweep. After 30 ms the pitch is about 45 + 27.6 Hz.
    p += Wavetable::Step(45.0 + sweep);
    sweep *= sweepFall;
  }
}

void Hat(Track& t, double start, float gain, float panPosition, Noise& noise) {
  const Pan pan(panPosition);
  // Five time constants of the fall below: the level is under 1% when the burst is cut, so no
  // release is needed.
  const std::size_t first = FrameAt(start), frames = FrameAt(0.09);
  const double fall = std::exp(-1.0 / (0.018 * RATE));
  // The difference of two values in -1..1 can reach 2; half brings it back to the gain.
  double level = 0.5 * gain;
  float last = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float n = noise.Next();
    const float high = n - last;  // differencing keeps the hiss and drops the rumble
    last = n;
    t.Add(first + i, static_cast<float>(level * high), pan);
    level *= fall;
  }
}

}  // namespace content::synth
