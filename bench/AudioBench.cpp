// Cost of mixing: 32 voices at pitches other than 1 through two low-passed groups, as the share of
// a core that one second of sound takes (goal: at most 1 %); and the main thread's per-frame
// hand-over of that state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/BenchGoals.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioRenderer.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int RATE = 48000;
constexpr int VOICES = 32;
constexpr int CALLBACK_FRAMES = 1024;  // what the SDL device asks for at a time

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::shared_ptr<engine::AudioClip> Clip(int channels, float hz) {
  const int frames = 2 * 32000;
  std::vector<float> s(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<std::size_t>(i * channels + c)] = 0.3f * std::sin(6.2831853f * hz * (1 + 0.01f * c) * i / 32000);
  return std::make_shared<engine::AudioClip>("bench", std::move(s), channels, 32000);
}

void BM_MixVoicesThroughLowpassedGroups(benchmark::State& state) {
  engine::AudioRenderer renderer(RATE);
  auto mono = Clip(1, 220), stereo = Clip(2, 330);
  auto mix = std::make_shared<engine::MixState>();
  // Two low-passed groups (music, effects) feeding an open master.
  mix->groups = {{1, 2, 1.0f, 800.0f}, {2, 2, 0.8f, 3000.0f}, {3, -1, 1.0f, engine::MAX_CUTOFF}};
  for (int i = 0; i < VOICES; ++i) {
    engine::MixVoice v;
    v.sourceId = static_cast<std::uint32_t>(i + 1);
    v.playId = 1;
    v.clip = (i % 2 ? stereo : mono)->Data();
    v.volume = 0.1f;
    v.pitch = 0.7f + 0.023f * i;  // 0.7 .. 1.41, never 1
    v.loop = true;
    v.group = i % 2;
    mix->voices.push_back(v);
  }
  renderer.Submit(mix);
  std::vector<float> out(2 * CALLBACK_FRAMES);
  const int callbacks = RATE / CALLBACK_FRAMES;  // about one second of sound
  const double cpu0 = ThreadCpuSeconds();
  for (auto _ : state) {
    for (int i = 0; i < callbacks; ++i) renderer.Render(out.data(), CALLBACK_FRAMES);
    benchmark::DoNotOptimize(out.data());
  }
  const double cpu = ThreadCpuSeconds() - cpu0;
  const double secondsOfSound = static_cast<double>(callbacks) * CALLBACK_FRAMES / RATE * state.iterations();
  // CPU seconds per second of sound, in percent: the share of one core the mixing takes.
  benchgoals::Report(state, "percent_of_real_time", 100.0 * cpu / secondsOfSound, 1);
}
BENCHMARK(BM_MixVoicesThroughLowpassedGroups)->Unit(benchmark::kMillisecond);

// One engine frame with 32 playing sources: the main thread's share (building and handing over
// the state, taking in the reports) on the silent device.
void BM_AudioFrameHandOver(benchmark::State& state) {
  engine::RuntimeDef def = engine::RuntimeDef::EngineOnly();
  def.audio = true;
  def.silentSampleRate = RATE;
  engine::Runtime runtime(def);
  engine::Engine& eng = runtime.engine();
  engine::AudioMixer mixer("Mixer");
  auto& music = mixer.CreateGroup({.name = "Music", .parent = nullptr, .volume = 1, .lowpassCutoff = 800});
  auto clip = Clip(1, 220);
  eng.Scenes().Register(0, "Bench", [&](engine::Scene& s) {
    for (int i = 0; i < VOICES; ++i) {
      engine::AudioSourceDef def;
      def.clip = clip.get();
      def.pitch = 0.8f + 0.01f * i;
      def.loop = true;
      def.output = &music;
      def.playOnStart = true;
      s.CreateObject("voice").AddComponent<engine::AudioSource>(def);
    }
  });
  eng.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
  eng.Frame(0.0f);
  for (auto _ : state) eng.Frame(1.0f / 60);
}
BENCHMARK(BM_AudioFrameHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
