// The game's audio content: synthesized clips that are sound, a mixer wired as scenes expect,
// the sound table and the welcome scene's music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "engine/core/Files.h"
#include "game/audio/SoundController.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using content::AudioAssets;

namespace {

// One row of the Table suite at the end of the clip tests. ClipNamed turns name into the clip,
// loops switches on the loop point check, and Length() must lie from minSeconds to maxSeconds,
// both ends included.
struct ClipFacts {
  const char* name;
  bool loops;
  double minSeconds, maxSeconds;
};
// Test names and failures show the clip, not the struct's bytes.
void PrintTo(const ClipFacts& c, std::ostream* os) { *os << c.name; }

// Returns null when no clip has the name, so a misspelt row stops at the test's ASSERT_NE. A new
// clip has to be added to this list as well as to the table.
const AudioClip* ClipNamed(const std::string& name) {
  auto& a = AudioAssets();
  for (const AudioClip* c : {a.menu.get(), a.gameplay1.get(), a.wind.get(), a.hit.get(), a.click.get(), a.star.get(),
                             a.pops[0].get(), a.pops[1].get(), a.pops[2].get()})
    if (c->Name() == name) return c;
  return nullptr;
}

class ClipTest : public ::testing::TestWithParam<ClipFacts> {
 protected:
  // The folder member is constructed before this body runs, and the path is set before the test
  // body asks for AudioAssets().
  ClipTest() { Files::SetDataFolder(folder.Path()); }  // the sounds are kept there
  testsupport::TempDir folder;
};

TEST_P(ClipTest, IsAudibleUnclippedCentredAndLoopsWithoutASeam) {
  const AudioClip* clip = ClipNamed(GetParam().name);
  ASSERT_NE(clip, nullptr);
  AudioClip::WaitUntilMade();  // the first time, the sounds are made in the background
  EXPECT_GE(clip->Length(), GetParam().minSeconds);
  EXPECT_LE(clip->Length(), GetParam().maxSeconds);
  const auto data = clip->Data();
  const ClipData& s = *data;
  const int ch = clip->Channels();
  double sum = 0, squares = 0;
  float peak = 0, largestStep = 0;
  for (std::size_t i = 0; i < s.SampleCount(); ++i) {
    const float x = s.Sample(i);
    sum += x;
    squares += x * x;
    peak = std::max(peak, std::fabs(x));
    // Samples of the channels alternate, so i - ch is the previous sample of the same channel:
    // with two channels, sample 5 is compared with sample 3. The first ch samples have none before
    // them, and without the guard the unsigned index would wrap.
    if (i >= static_cast<std::size_t>(ch)) largestStep = std::max(largestStep, std::fabs(x - s.Sample(i - ch)));
  }
  const double n = static_cast<double>(s.SampleCount());
  EXPECT_LT(peak, 1.0f);
  // The root of the mean square is the clip's average level; on the usual amplitude scale -30 dB
  // is about 0.03 of full scale.
  EXPECT_GT(audiotest::Db(std::sqrt(squares / n)), -30) << "loud enough to hear";
  EXPECT_LT(std::fabs(sum / n), 0.01) << "no DC offset";
  if (GetParam().loops) {
    // Compares the last sample of each channel with its first: with two channels and 1000 samples,
    // 998 with 0 and 999 with 1. The limit comes from the clip itself, so a noisy clip may jump
    // further than a smooth one.
    for (int c = 0; c < ch; ++c)
      EXPECT_LE(std::fabs(s.Sample(s.SampleCount() - ch + c) - s.Sample(c)), largestStep)
          << "the loop point jumps no more than any step inside";
  }
}

// The last argument names each case after its clip. GoogleTest needs these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ClipTest,
                         ::testing::Values(ClipFacts{"menu", true, 15, 60}, ClipFacts{"gameplay1", true, 20, 60},
                                           ClipFacts{"wind", true, 4, 20}, ClipFacts{"hit", false, 0.1, 1},
                                           ClipFacts{"pop1", false, 0.05, 0.5}, ClipFacts{"pop2", false, 0.05, 0.5},
                                           ClipFacts{"pop3", false, 0.05, 0.5}, ClipFacts{"click", false, 0.02, 0.2},
                                           ClipFacts{"star", false, 0.5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

using AudioContentTest = audiotest::AudioTest;

TEST_F(AudioContentTest, TheMixerHasItsGroupsParameterAndSnapshots) {
  auto& a = AudioAssets();
  EXPECT_EQ(a.mixer.FindGroup("Music"), a.music);
  EXPECT_EQ(a.mixer.FindGroup("Effects"), a.effects);
  // Each group hangs under its own switch, so the settings can mute music and effects separately
  // without touching the groups' own volumes.
  EXPECT_EQ(a.music->Parent(), a.musicSwitch);
  EXPECT_EQ(a.effects->Parent(), a.soundSwitch);
  EXPECT_EQ(a.musicSwitch->Parent(), &a.mixer.Master());
  for (const char* name : {"Normal", "Muffled", "Silent"}) EXPECT_NE(a.mixer.FindSnapshot(name), nullptr) << name;

  // A transition of 0 seconds applies at once, so the values are read with no frame run in
  // between.
  a.muffled->TransitionTo(0);
  float cutoff = 0;
  ASSERT_TRUE(a.mixer.GetFloat("LowpassFreq", cutoff));
  EXPECT_LE(cutoff, 1000.0f) << "muffled music is low-passed";
  a.silent->TransitionTo(0);
  EXPECT_EQ(a.mixer.Master().Volume(), 0.0f);
  // Going back to normal last shows that it undoes both earlier snapshots: the low cutoff and the
  // master volume of 0.
  a.normal->TransitionTo(0);
  ASSERT_TRUE(a.mixer.GetFloat("LowpassFreq", cutoff));
  EXPECT_EQ(cutoff, MAX_CUTOFF);
  EXPECT_EQ(a.mixer.Master().Volume(), 1.0f);

  // The settings' switches are outside every snapshot: music switched off stays off.
  a.musicSwitch->SetVolume(0);
  for (engine::MixerSnapshot* s : {a.muffled, a.silent, a.normal}) {
    s->TransitionTo(0);
    EXPECT_EQ(a.musicSwitch->Volume(), 0.0f) << s->Name();
  }
  // The mixer belongs to AudioAssets(), not to this fixture, so a switch left at 0 could mute a
  // later test in the same process.
  a.musicSwitch->SetVolume(1);
}

TEST_F(AudioContentTest, TheWelcomeSceneStartsTheMenuMusicThroughTheTable) {
  // The catalogue is asked for before the wait, since until then there may be no clips to wait
  // for.
  AudioAssets();
  AudioClip::WaitUntilMade();  // the music plays as silence, holding its place, until it is made
  content::RegisterScenes(E().Scenes());
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(2, 0.25f);
  game::SoundController* c = game::SoundController::Instance();
  ASSERT_NE(c, nullptr);
  for (const char* name : {"menu", "gameplay1", "hit", "click", "star"}) EXPECT_TRUE(c->soundsD.contains(name)) << name;
  EXPECT_TRUE(c->IsPlaying(content::MENU_MUSIC));
  EXPECT_FALSE(c->IsPlaying(content::GAMEPLAY_MUSIC));
  // Playing through the music group puts the menu music under the music switch.
  EXPECT_EQ(c->soundsD.at("menu").audioSource->Output().get(), AudioAssets().music);

  // Coming back to the welcome scene leaves the music running on.
  const double before = c->soundsD.at("menu").audioSource->Time();
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(2, 0.25f);
  EXPECT_EQ(game::SoundController::Instance(), c);
  // Two frames of 0.25 s move the music on by exactly 0.5 s. Had loading the scene restarted it,
  // the time would have fallen behind.
  EXPECT_NEAR(c->soundsD.at("menu").audioSource->Time(), before + 0.5, 1e-6);
  // The first start warns that there is no save yet; nothing about sound may go wrong.
  for (const auto& w : log.Texts(LogLevel::Warning))
    EXPECT_EQ(w.rfind("File not found when loading Player Data from ", 0), 0u) << w;
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(AudioContentTest, TheBalloonPopPicksOneOfThreePopsAndTheWindFollowsSpeed) {
  auto& a = AudioAssets();
  ASSERT_EQ(a.balloonPop.clips.size(), 3u);
  auto& balloon = Source();
  a.balloonPop.Play(&balloon);
  EXPECT_TRUE(balloon.IsPlaying());
  // The volume may fall anywhere in the table's range, so only its bounds are checked.
  EXPECT_GE(balloon.Volume(), a.balloonPop.volume.minValue);
  EXPECT_LE(balloon.Volume(), a.balloonPop.volume.maxValue);

  auto& body = scene.CreateObject("Body");
  auto& follow = content::AddWindSound(body);
  Frames(1);
  auto* wind = body.GetComponent<AudioSource>();
  ASSERT_NE(wind, nullptr);
  EXPECT_TRUE(wind->IsPlaying());
  EXPECT_TRUE(wind->Loop());
  // The speed is handed over directly, with no moving body, so the results at speed 10 are exact.
  follow.Follow(10);
  EXPECT_EQ(wind->Volume(), 1.0f);
  EXPECT_EQ(wind->Pitch(), 1.5f);
}

}  // namespace
