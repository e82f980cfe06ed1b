// The devices: the mixing core across threads, and the SDL device on SDL's dummy driver.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/detail/AudioRenderer.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audiotest::Rms;
using audiotest::Tone;

namespace {

// Builds a state whose single voice has source id 7, the id EndReported looks for. The playId
// tells successive plays of that source apart, so a report on an earlier play can't pass for the
// current one.
std::shared_ptr<MixState> OneVoice(const AudioClip& clip, std::uint32_t playId) {
  auto s = std::make_shared<MixState>();
  MixVoice v;
  v.sourceId = 7;
  v.playId = playId;
  v.clip = clip.Data();
  s->voices.push_back(v);
  return s;
}

// Waits (bounded, no sleeping) until the rendering thread reports the voice's play as ended.
bool EndReported(AudioRenderer& r, std::uint32_t playId) {
  // The try limit turns a lost report into a failed test instead of a hang; yielding lets the
  // rendering thread run in between.
  std::vector<VoiceReport> reports;
  for (int i = 0; i < 2'000'000; ++i) {
    r.TakeReports(reports);
    for (auto& rep : reports)
      if (rep.sourceId == 7 && rep.playId == playId && rep.ended) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST(AudioRendererThreads, StatesGoOverAndReportsComeBackWhileAnotherThreadRenders) {
  AudioRenderer r(48000);
  // 0.01 s is 480 frames at 48 kHz, so a play is over within two blocks of 256.
  auto clip = Tone(440, 0.01);
  std::atomic<bool> stop{false};
  std::atomic<bool> heard{false};
  std::thread device([&] {
    std::vector<float> buffer(2 * 256);
    while (!stop) {
      r.Render(buffer.data(), 256);
      if (Rms(buffer, 0) > 0.01) heard = true;
    }
  });
  // Each play gets a new id and must be reported as ended before the next state is submitted, so
  // no state is replaced before it has been rendered.
  for (std::uint32_t play = 1; play <= 40; ++play) {
    r.Submit(OneVoice(*clip, play));
    ASSERT_TRUE(EndReported(r, play)) << "play " << play;
  }
  stop = true;
  device.join();
  EXPECT_TRUE(heard);
}

// The clip lasts 1 s and only 1024 frames, about 21 ms, are rendered before the empty state
// arrives, so the silence comes from the missing voice and not from the clip's end. The next block
// must be exactly zero, with no tail.
TEST(AudioRendererThreads, AVoiceLeftOutOfTheStateFallsSilent) {
  AudioRenderer r(48000);
  auto clip = Tone(440, 1.0);
  std::vector<float> out(2 * 1024);
  r.Submit(OneVoice(*clip, 1));
  r.Render(out.data(), 1024);
  EXPECT_GT(Rms(out, 0), 0.1);
  r.Submit(std::make_shared<MixState>());
  r.Render(out.data(), 1024);
  EXPECT_EQ(Rms(out, 0), 0.0);
}

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndMixesOffline) {
  // The last argument, 0, keeps a driver already chosen in the environment. This has to precede
  // Open, as SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto device = SdlAudioDevice::Open(&error);
  ASSERT_TRUE(device) << error;
  EXPECT_GT(device->SampleRate(), 0);
  // Paused, SDL stops calling back, so the offline render below is the only one moving the voice.
  device->SetPaused(true);
  EXPECT_TRUE(device->Paused());
  // Made at the device's own rate, the clip needs no resampling, so the frame counts below are
  // exact: the first render takes half of its 0.1 s.
  auto clip = Tone(440, 0.1, 0.5f, device->SampleRate());
  device->Submit(OneVoice(*clip, 1));
  std::vector<float> out(2 * static_cast<std::size_t>(device->SampleRate() / 20));
  device->MixInto(out.data(), device->SampleRate() / 20);
  EXPECT_NEAR(Rms(out, 0), 0.5 / std::sqrt(2.0), 0.01);
  std::vector<VoiceReport> reports;
  device->TakeReports(reports);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].ended);
  // Twenty more floats are ten more stereo frames. The second render thus runs ten frames past the
  // clip's end, enough for the voice to be reported as ended.
  out.resize(out.size() + 20);
  device->MixInto(out.data(), device->SampleRate() / 20 + 10);
  device->TakeReports(reports);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].ended);
  device->SetPaused(false);
  EXPECT_FALSE(device->Paused());
}

}  // namespace
