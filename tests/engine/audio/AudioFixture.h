#pragma once
// Shared by the audio layer's tests: a headless engine with a silent audio device, and clips.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "tests/support/EngineTest.h"

namespace audiotest {

constexpr int RATE = 48000;

/// A mono sine of `hz` lasting `seconds`.
inline std::unique_ptr<engine::AudioClip> Tone(float hz, double seconds, float amplitude = 0.5f, int rate = RATE) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
  return std::make_unique<engine::AudioClip>("tone", std::move(s), 1, rate);
}

/// Root mean square of one channel of interleaved stereo, from frame `from` on.
inline double Rms(const std::vector<float>& stereo, int channel, std::size_t from = 0) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 2 * from + static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline double Db(double ratio) { return 20.0 * std::log10(ratio); }

/// A source definition for a clip.
inline engine::AudioSourceDef Def(engine::AudioClip* clip, float pitch = 1, bool loop = false) {
  engine::AudioSourceDef d;
  d.clip = clip;
  d.pitch = pitch;
  d.loop = loop;
  return d;
}

class AudioTest : public testsupport::EngineTest {
 protected:
  AudioTest() : audio(E(), std::make_unique<engine::SilentAudioDevice>(RATE)) {}

  /// A source on a fresh object of the test scene.
  engine::AudioSource& Source(const engine::AudioSourceDef& def = {}) {
    return scene.CreateObject("source").AddComponent<engine::AudioSource>(def);
  }

  engine::Scene& scene = EmptyScene();
  engine::AudioSystem audio;
};

}  // namespace audiotest
