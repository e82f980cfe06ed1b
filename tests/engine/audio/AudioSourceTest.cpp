// Sources on the silent device: how long they play, restarting, stopping, pausing.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audiotest::AudioTest;
using audiotest::Def;
using audiotest::Tone;

namespace {

struct Timing {
  float pitch;
  bool loop;
  int framesPlaying;  // 0.25 s frames after which the 1 s clip still plays; -1: it never stops
};

// Each Timing row becomes a test with its own headless engine and silent device from AudioTest, so
// a source left playing by one row can't reach the next.
class AudioSourceTiming : public AudioTest, public ::testing::WithParamInterface<Timing> {};

// Twenty frames of 0.25 s cover 5 s, well past the 2 s that the slowest finite row needs, so the
// test also sees that an ended source stays ended.
TEST_P(AudioSourceTiming, PlaysForTheClipLengthOverPitch) {
  auto clip = Tone(440, 1.0);
  auto& s = Source(Def(clip.get(), GetParam().pitch, GetParam().loop));
  s.Play();
  const int expected = GetParam().framesPlaying;
  for (int frame = 1; frame <= 20; ++frame) {
    Frames(1, 0.25f);
    // A non-negative count is the first frame whose check must read stopped. At pitch 1.5 the clip
    // lasts 1 / 1.5 = 0.67 s, so it plays after frames 1 and 2 (0.25 s, 0.5 s) and is over after
    // frame 3 (0.75 s). A negative count expects it to play throughout.
    const bool shouldPlay = expected < 0 || frame < expected;
    ASSERT_EQ(s.IsPlaying(), shouldPlay) << "after frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AudioSourceTiming,
                         ::testing::Values(Timing{1.0f, false, 4},    // ends exactly at 1 s
                                           Timing{2.0f, false, 2},    // twice as fast: 0.5 s
                                           Timing{0.5f, false, 8},    // half speed: 2 s
                                           Timing{1.5f, false, 3},    // 0.67 s: over during the third frame
                                           Timing{1.0f, true, -1},    // a loop keeps playing
                                           Timing{0.0f, false, -1}),  // pitch 0 holds it
                         [](const ::testing::TestParamInfo<Timing>& info) {
                           // gtest needs a distinct name for each row. Pitch 1 occurs both with
                           // and without looping, so the suffix keeps those two apart.
                           return "Pitch" + testsupport::NamePart(info.param.pitch) + (info.param.loop ? "Loop" : "");
                         });

TEST_F(AudioTest, LoopingSourceWrapsAroundTheClip) {
  auto clip = Tone(440, 1.0);
  auto& s = Source(Def(clip.get(), 1, true));
  s.Play();
  // Five frames make 1.25 s, which on a 1 s loop is position 0.25 s in the second round.
  Frames(5, 0.25f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.25, 1e-6);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndStopRewinds) {
  auto clip = Tone(440, 1.0);
  auto& s = Source(Def(clip.get()));
  s.Play();
  Frames(3, 0.25f);
  EXPECT_NEAR(s.Time(), 0.75, 1e-6);
  // Play on a source that is already playing rewinds it at once: the position reads 0 before
  // another frame has run.
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0);
  // Without the rewind these frames would carry the source from 0.75 s to 1.5 s, past the end of
  // the 1 s clip.
  Frames(3, 0.25f);
  EXPECT_TRUE(s.IsPlaying()) << "the restart has the whole clip ahead of it";
  EXPECT_NEAR(s.Time(), 0.75, 1e-6);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0);
  Frames(2, 0.25f);
  EXPECT_FALSE(s.IsPlaying()) << "a late report of the stopped voice does not revive it";
}

TEST_F(AudioTest, AnotherClipStopsTheSourceAndPlayStartsItFromTheBeginning) {
  auto first = Tone(440, 1.0), second = Tone(660, 1.0);
  auto& s = Source(Def(first.get()));
  s.Play();
  Frames(2, 0.25f);
  s.SetClip(first.get());
  EXPECT_TRUE(s.IsPlaying()) << "the same clip again changes nothing";
  // A different clip stops the source in mid-play, at 0.5 s. That position must not carry over:
  // after Play and one frame the time is 0.25 s, not 0.75 s.
  s.SetClip(second.get());
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  Frames(1, 0.25f);
  EXPECT_NEAR(s.Time(), 0.25, 1e-6);
}

TEST_F(AudioTest, PlayAfterTheEndStartsAgain) {
  auto clip = Tone(440, 0.5);
  auto& s = Source(Def(clip.get()));
  s.Play();
  // Two frames use up the 0.5 s clip exactly. The ASSERT below matters because the rest only means
  // something once the source has ended by itself.
  Frames(2, 0.25f);
  ASSERT_FALSE(s.IsPlaying());
  s.Play();
  Frames(1, 0.25f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.25, 1e-6);
}

TEST_F(AudioTest, SourcesThatCannotPlayStayQuiet) {
  auto clip = Tone(440, 1.0);
  auto& noClip = Source();
  noClip.Play();
  EXPECT_FALSE(noClip.IsPlaying());

  auto& disabled = Source(Def(clip.get()));
  disabled.SetEnabled(false);
  disabled.Play();
  EXPECT_FALSE(disabled.IsPlaying());

  // This one loops, so it can't run out by itself, and only the deactivation can account for the
  // stop.
  auto& deactivated = Source(Def(clip.get(), 1, true));
  deactivated.Play();
  Frames(1, 0.25f);
  deactivated.gameObject().SetActive(false);
  EXPECT_FALSE(deactivated.IsPlaying()) << "deactivating the object stops its sound";
}

TEST_F(AudioTest, PlayOnStartAndSourcesAddedWhileASceneBuilds) {
  auto clip = Tone(440, 1.0);
  // The source is added while the scene is still being built. Its play begins in the first frame,
  // which adds nothing to the position, so three frames in all leave it at 0.5 s.
  LoadScene("Built", [&](Scene& sc) {
    AudioSourceDef d = Def(clip.get());
    d.playOnStart = true;
    sc.CreateObject("a").AddComponent<AudioSource>(d);
  });
  Frames(1, 0.25f);  // starts it
  Frames(2, 0.25f);
  auto* s = E().Scenes().Find("a")->GetComponent<AudioSource>();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.5, 1e-6);
}

// Values out of range are pulled to the nearest limit, not refused: volume 3 reads back as 1, and
// pitch -1 as 0, which holds the sound instead of playing it backwards.
TEST_F(AudioTest, SettingsAreClampedToTheirRanges) {
  auto& s = Source();
  s.SetVolume(3);
  s.SetPitch(-1);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_EQ(s.Pitch(), 0.0f);
  s.SetVolume(-1);
  s.SetPitch(100);
  EXPECT_EQ(s.Volume(), 0.0f);
  EXPECT_EQ(s.Pitch(), MAX_PITCH);
}

TEST_F(AudioTest, MinimisingOrBackgroundingPausesUntilRestored) {
  auto clip = Tone(440, 2.0);
  auto& s = Source(Def(clip.get()));
  s.Play();
  Frames(1, 0.25f);
  Input::AppEvents().Raise(AppEvent::Minimised);
  EXPECT_TRUE(audio.Paused());
  Frames(4, 0.25f);
  EXPECT_NEAR(s.Time(), 0.25, 1e-6) << "nothing plays while minimised";
  // Minimised and in the background are separate reasons to pause, each ended by its own event.
  // Restored clears only the first, so sound resumes only after EnteredForeground too.
  Input::AppEvents().Raise(AppEvent::EnteredBackground);
  Input::AppEvents().Raise(AppEvent::Restored);
  EXPECT_TRUE(audio.Paused()) << "still in the background";
  Input::AppEvents().Raise(AppEvent::EnteredForeground);
  EXPECT_FALSE(audio.Paused());
  // Play goes on from the held 0.25 s. The four paused frames, a whole second, leave no trace in
  // the position.
  Frames(1, 0.25f);
  EXPECT_NEAR(s.Time(), 0.5, 1e-6);
  EXPECT_TRUE(s.IsPlaying());
}

}  // namespace
