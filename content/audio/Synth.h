#pragma once
// A small synthesizer for the game's sounds: a stereo track to write notes into (wrapping at the
// end for loops), wavetable and FM instruments with envelopes, and noise-based effects.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace content::synth {

/// Frames per second of every synthesized clip.
inline constexpr int RATE = 32000;

/// Frequency of a MIDI note number (69 is A4, 440 Hz).
double Hz(double midiNote);

/// Constant-power gains for a pan position (0 left, 0.5 centre, 1 right).
struct Pan {
  float l = 1, r = 1;
  explicit Pan(float position);
};

/// A stereo buffer being written. A looping track wraps writes past its end to its start, so a
/// note that rings over the loop point is heard at the loop's beginning and the seam is seamless.
class Track {
 public:
  Track(double seconds, bool loop);
  std::size_t Frames() const { return left_.size(); }
  double Seconds() const { return static_cast<double>(Frames()) / RATE; }
  /// Adds a stereo frame at `frame` (wrapping or dropped past the end).
  void Add(std::size_t frame, float l, float r);
  /// Adds a mono frame placed by `pan`.
  void Add(std::size_t frame, float x, Pan pan) { Add(frame, x * pan.l, x * pan.r); }
  /// Scales so the loudest sample reaches `peak`.
  void Normalize(float peak);
  /// Interleaved stereo samples.
  std::vector<float> Stereo() const;
  /// Left and right averaged.
  std::vector<float> Mono() const;

 private:
  std::vector<float> left_, right_;
  bool loop_;
};

/// One cycle of a periodic wave, read with linear interpolation. Phases are fractions of a
/// cycle in 0.32 fixed point, so they wrap by themselves.
class Wavetable {
 public:
  /// A wave of harmonics with these amplitudes (the first is the fundamental).
  explicit Wavetable(std::initializer_list<float> harmonics);
  /// The pure sine.
  static const Wavetable& Sine();
  /// The value at `phase`.
  float At(std::uint32_t phase) const {
    const std::uint32_t i = phase >> (32 - BITS);
    const float f = static_cast<float>(phase & ((1u << (32 - BITS)) - 1)) * (1.0f / (1u << (32 - BITS)));
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }
  /// The value at `phase` cycles (any real number).
  float At(double phase) const { return At(Phase(phase)); }
  /// A phase of `cycles` (any real number, wrapped).
  static std::uint32_t Phase(double cycles) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>((cycles - static_cast<double>(static_cast<std::int64_t>(cycles))) * 4294967296.0));
  }
  /// The phase step per frame of a tone of `hz`.
  static std::uint32_t Step(double hz) { return Phase(hz / RATE); }

 private:
  static constexpr int BITS = 11;  // 2048 points
  std::vector<float> table_;
};

/// Attack, decay and release, one value per frame.
class Envelope {
 public:
  /// A linear `attack` (seconds), then an exponential fall with time constant `decay` (0 for
  /// none), and from `length` a linear `release` to silence.
  Envelope(double attack, double decay, double length, double release);
  float Next();

 private:
  std::size_t frame_ = 0, attackFrames_, releaseStart_, releaseFrames_;
  double level_ = 1, fall_;
};

/// A deterministic noise source (the same sounds every run).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  /// White noise, -1..1.
  float Next();

 private:
  std::uint32_t state_;
};

// --- instruments; times in seconds, notes as MIDI numbers, pan 0..1 ---

/// A warm sustained chord: two slightly detuned wavetable voices per note, slow attack.
void Pad(Track& t, double start, double length, std::initializer_list<int> notes, float gain);
/// An electric piano: FM with a decaying index, so the attack is bright and the tail soft.
void Piano(Track& t, double start, int note, double length, float gain, float pan);
/// A bell: FM at an inharmonic ratio, long ring.
void Bell(Track& t, double start, int note, double length, float gain, float pan);
/// A round bass note: a sine with a little second harmonic, plucked.
void Bass(Track& t, double start, int note, double length, float gain);
/// A soft kick drum: a sine falling from 120 to 45 Hz.
void Kick(Track& t, double start, float gain);
/// A closed hi-hat: a short burst of high-passed noise.
void Hat(Track& t, double start, float gain, float pan, Noise& noise);

}  // namespace content::synth
