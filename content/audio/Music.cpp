// The two pieces of music. Written as chord charts and note lists on a beat grid; the looping
// track wraps release tails over the loop point, so each piece loops without a seam.
#include <array>
#include <initializer_list>
#include <vector>

#include "content/audio/Clips.h"
#include "content/audio/Synth.h"

namespace content {
namespace {

using namespace synth;

struct Chord {
  std::array<int, 4> pad;  ///< MIDI notes
  int bass;
};

struct Note {
  double beat;    ///< start, in beats from the bar's start
  int note;
  double beats;   ///< length
};

}  // namespace

std::vector<float> MakeMenuMusic() {
  constexpr double beat = 60.0 / 96.0, bar = 4 * beat;
  // C - Am - F - G - C - Em - F - G, sevenths on the pad for a soft, open sound.
  const std::array<Chord, 8> chart{{{{60, 64, 67, 71}, 48},
                                    {{57, 60, 64, 67}, 45},
                                    {{53, 57, 60, 64}, 41},
                                    {{55, 59, 62, 67}, 43},
                                    {{60, 64, 67, 71}, 48},
                                    {{52, 55, 59, 64}, 40},
                                    {{53, 57, 60, 64}, 41},
                                    {{55, 59, 62, 65}, 43}}};
  Track t(chart.size() * bar, true);
  // The arpeggio climbs and falls through the chord an octave above the pad.
  constexpr std::array<int, 8> arp{0, 1, 2, 3, 2, 1, 2, 1};
  for (std::size_t b = 0; b < chart.size(); ++b) {
    const double t0 = b * bar;
    const Chord& c = chart[b];
    Pad(t, t0, bar - 0.3, {c.pad[0], c.pad[1], c.pad[2], c.pad[3]}, 0.05f);
    Bass(t, t0, c.bass, 2 * beat - 0.1, 0.32f);
    Bass(t, t0 + 2 * beat, c.bass + (b % 2 ? 7 : 0), 2 * beat - 0.1, 0.24f);
    for (int i = 0; i < 8; ++i) {
      const int note = c.pad[arp[i]] + 12;
      const float accent = i % 2 == 0 ? 0.11f : 0.07f;
      Piano(t, t0 + i * beat / 2, note, beat * 0.9, accent, i % 2 ? 0.65f : 0.35f);
    }
  }
  t.Normalize(0.8f);
  return t.Stereo();
}

std::vector<float> MakeGameplayMusic() {
  constexpr double beat = 0.5, bar = 4 * beat;
  // Am - F - C - G, three times.
  const std::array<Chord, 4> chart{{{{57, 60, 64, 69}, 45},
                                    {{53, 57, 60, 65}, 41},
                                    {{55, 60, 64, 67}, 48},
                                    {{55, 59, 62, 67}, 43}}};
  // Three four-bar phrases of the melody, on the A minor pentatonic with the chord's notes on
  // the strong beats; the last one settles so the loop can begin again.
  const std::vector<std::vector<Note>> phrases{
      {{0, 76, 1}, {1, 74, 0.5}, {1.5, 72, 0.5}, {2, 69, 2},
       {4, 72, 1}, {5, 74, 1}, {6, 77, 2},
       {8, 79, 1}, {9, 76, 0.5}, {9.5, 74, 0.5}, {10, 72, 2},
       {12, 74, 1.5}, {13.5, 72, 0.5}, {14, 74, 2}},
      {{0, 81, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 79, 1}, {3, 76, 1},
       {4, 77, 1}, {5, 76, 0.5}, {5.5, 74, 0.5}, {6, 72, 2},
       {8, 76, 0.5}, {8.5, 79, 0.5}, {9, 84, 1}, {10, 81, 1}, {11, 79, 1},
       {12, 79, 1}, {13, 74, 1}, {14, 71, 2}},
      {{0, 76, 1}, {1, 74, 0.5}, {1.5, 72, 0.5}, {2, 69, 2},
       {4, 72, 1}, {5, 74, 1}, {6, 77, 1.5}, {7.5, 76, 0.5},
       {8, 76, 1}, {9, 74, 0.5}, {9.5, 72, 0.5}, {10, 67, 2},
       {12, 71, 1}, {13, 72, 1}, {14, 74, 1}, {15, 71, 1}}};
  const int bars = 4 * static_cast<int>(phrases.size());
  Track t(bars * bar, true);
  Noise noise(2024);
  for (int b = 0; b < bars; ++b) {
    const double t0 = b * bar;
    const Chord& c = chart[b % 4];
    Pad(t, t0, bar - 0.2, {c.pad[0], c.pad[1], c.pad[2], c.pad[3]}, 0.035f);
    // Bass in eighths: root, root, octave, root... with the fifth to lead into the next bar.
    constexpr std::array<int, 8> line{0, 0, 12, 0, 0, 12, 0, 7};
    for (int i = 0; i < 8; ++i) Bass(t, t0 + i * beat / 2, c.bass + line[i], beat / 2 - 0.04, i % 2 ? 0.2f : 0.28f);
    Kick(t, t0, 0.55f);
    Kick(t, t0 + 2 * beat, 0.5f);
    if (b % 2 == 1) Kick(t, t0 + 3.5 * beat, 0.3f);
    for (int i = 0; i < 8; ++i) Hat(t, t0 + i * beat / 2, i % 2 ? 0.16f : 0.08f, i % 4 < 2 ? 0.4f : 0.6f, noise);
    // A soft off-beat comp between the melody's notes.
    for (int i = 1; i < 8; i += 2) Piano(t, t0 + i * beat / 2, c.pad[1 + i / 2 % 3] + 12, beat * 0.4, 0.045f, 0.7f);
  }
  for (std::size_t p = 0; p < phrases.size(); ++p)
    for (const Note& n : phrases[p]) Piano(t, (4 * p) * bar + n.beat * beat, n.note, n.beats * beat * 0.95, 0.16f, 0.45f);
  t.Normalize(0.8f);
  return t.Stereo();
}

}  // namespace content
