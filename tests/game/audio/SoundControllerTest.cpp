// The sound table: the singleton across scenes, playing by name, the filter sweep.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/AudioMixer.h"
#include "game/audio/PlayAudioEvent.h"
#include "game/audio/SoundController.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using game::PlayAudioEvent;
using game::SoundController;

namespace {

// Owns the mixer, one music group and the clips that the tests build their sound tables from. Each
// test loads a scene with a controller and reaches it through SoundController::Instance().
class SoundControllerTest : public audiotest::AudioTest {
 protected:
  // Gives the group's cutoff a name, through which SetFloat and the sweeps reach it. The members
  // below are already built when this body runs.
  SoundControllerTest() { mixer.Expose("LowpassFreq", musicGroup, MixerProperty::LowpassCutoff); }

  SoundController::Sound Entry(std::string name, AudioClip& clip, bool loop = false) {
    SoundController::Sound s;
    s.name = std::move(name);
    s.clip = clip;
    s.audioMixerGroup = musicGroup;
    s.loop = loop;
    return s;
  }
  /// A scene holding a controller with this table.
  Scene& ControllerScene(const std::string& name, std::vector<SoundController::Sound> table) {
    // The lambda captures the table by value, so it does not depend on the parameter's lifetime.
    return LoadScene(name, [table](Scene& s) {
      s.CreateObject("SoundController").AddComponent<SoundController>().sounds = table;
    });
  }

  AudioMixer mixer{"Mixer"};
  // Must stay below mixer, since members are initialised in the order of declaration and this one
  // is created by it.
  AudioMixerGroup& musicGroup = mixer.CreateGroup({.name = "Music", .parent = nullptr, .volume = 1, .lowpassCutoff = MAX_CUTOFF});
  std::unique_ptr<AudioClip> menu = audiotest::Tone(220, 4.0);
  std::unique_ptr<AudioClip> click = audiotest::Tone(2000, 0.1);
  AudioClip gameplay1{"gameplay1", std::vector<float>(48000, 0.1f), 1, audiotest::RATE};
};

// The first controller outlives the change of scene on its persistent object, and the second one
// gives way without touching the music or the table.
TEST_F(SoundControllerTest, ASecondControllerDestroysItselfWhileTheFirstOnesMusicPlaysOn) {
  ControllerScene("A", {Entry("menu", *menu, true)});
  SoundController* first = SoundController::Instance();
  ASSERT_NE(first, nullptr);
  first->Play("menu");
  // Four frames of 0.25 s bring the music to 1.0 s, a position that a restart would visibly lose.
  Frames(4, 0.25f);
  ASSERT_NEAR(first->soundsD.at("menu").audioSource->Time(), 1.0, 1e-6);

  ControllerScene("B", {Entry("click", *click)});
  EXPECT_EQ(SoundController::Instance(), first);
  // Destruction is deferred, so one more frame has to run before the scenes' objects are counted.
  EXPECT_NE(E().Scenes().Find("SoundController"), nullptr) << "the copy goes at the end of the frame";
  Frames(1, 0.25f);
  auto& persistent = E().Scenes().PersistentScene();
  ASSERT_EQ(persistent.Objects().size(), 1u);
  EXPECT_EQ(&first->gameObject(), persistent.Objects().front().get());
  EXPECT_EQ(E().Scenes().GetScene("B")->Objects().size(), 0u) << "the copy's whole object is gone";
  EXPECT_TRUE(first->IsPlaying("menu"));
  EXPECT_NEAR(first->soundsD.at("menu").audioSource->Time(), 1.25, 1e-6) << "no break, no restart";
  EXPECT_FALSE(first->soundsD.contains("click")) << "the copy's table is ignored";
}

// The instance is released when its object is really destroyed, which takes a frame. Otherwise the
// next controller would take itself for a copy and its table would be lost.
TEST_F(SoundControllerTest, DestroyingTheInstanceClearsItForTheNextController) {
  ControllerScene("A", {Entry("menu", *menu)});
  SoundController* first = SoundController::Instance();
  ASSERT_NE(first, nullptr);
  Destroy(first->gameObject());
  Frames(1);
  EXPECT_EQ(SoundController::Instance(), nullptr);
  ControllerScene("B", {Entry("click", *click)});
  ASSERT_NE(SoundController::Instance(), nullptr);
  EXPECT_TRUE(SoundController::Instance()->soundsD.contains("click"));
}

TEST_F(SoundControllerTest, EachSoundGetsItsOwnConfiguredSourceAndAnUnnamedOneGoesByItsClipName) {
  auto effect = Entry("click", *click);
  effect.volume = 0.3f;
  effect.pitch = 1.2f;
  // Differs from the music group that Entry assigns, so the check of the output shows that each
  // entry's own group is used.
  effect.audioMixerGroup = mixer.Master();
  ControllerScene("A", {Entry("menu", *menu, true), effect, Entry("", gameplay1, true)});
  SoundController& c = *SoundController::Instance();
  ASSERT_EQ(c.soundsD.size(), 3u);
  auto sources = c.gameObject().GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 3u);
  AudioSource& s = *c.soundsD.at("click").audioSource;
  // Sources are created in table order, so the second entry owns the source at index 1.
  EXPECT_EQ(&s, sources[1]);
  EXPECT_EQ(s.Clip().get(), click.get());
  EXPECT_FLOAT_EQ(s.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(s.Pitch(), 1.2f);
  EXPECT_FALSE(s.Loop());
  EXPECT_EQ(s.Output().get(), &mixer.Master());
  EXPECT_TRUE(c.soundsD.at("menu").audioSource->Loop());

  EXPECT_FALSE(c.IsPlaying("gameplay1"));
  c.Play("gameplay1");
  EXPECT_TRUE(c.IsPlaying("gameplay1"));
  EXPECT_FALSE(c.IsPlaying("Gameplay1")) << "names match exactly";
  // An unknown name is tolerated: nothing starts, and asking for it answers false.
  c.Play("nothing");
  EXPECT_FALSE(c.IsPlaying("nothing"));
}

// The first "menu" keeps its clip when a second one follows. The empty entry is reported by its
// index counted from 0, hence "Sound 2" for the third.
TEST_F(SoundControllerTest, DuplicateNamesKeepTheFirstAndNamelessCliplessEntriesAreSkipped) {
  SoundController::Sound empty;
  ControllerScene("A", {Entry("menu", *menu), Entry("menu", *click), empty});
  SoundController& c = *SoundController::Instance();
  EXPECT_EQ(c.soundsD.size(), 1u);
  EXPECT_EQ(c.soundsD.at("menu").clip.get(), menu.get());
  EXPECT_EQ(log.Count(LogLevel::Warning, "Sound \"menu\" is in the table twice; the later entry is ignored"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Sound 2 has neither a name nor a clip and cannot be played"), 1);
}

// Compares the two ways to start a sound by the playback time, which shows whether the clip went
// on or began again.
TEST_F(SoundControllerTest, StartMusicLeavesRunningMusicAloneWhilePlayRestartsIt) {
  ControllerScene("A", {Entry("menu", *menu, true)});
  auto& front = E().Scenes().ActiveScene()->CreateObject("Audio").AddComponent<PlayAudioEvent>();
  front.onStart.Wire(Ref<PlayAudioEvent>(front), &PlayAudioEvent::StartMusic, std::string("menu"));
  Frames(1, 0.25f);  // start: onStart starts the music
  AudioSource& music = *SoundController::Instance()->soundsD.at("menu").audioSource;
  ASSERT_TRUE(music.IsPlaying());
  // The starting frame added no time to the music, so these four alone make up the 1.0 s.
  Frames(4, 0.25f);
  ASSERT_NEAR(music.Time(), 1.0, 1e-6);
  front.StartMusic("menu");
  Frames(1, 0.25f);
  EXPECT_NEAR(music.Time(), 1.25, 1e-6) << "StartMusic left it running";
  front.Play("menu");
  // Read before another frame runs: the restart puts the position back at once.
  EXPECT_EQ(music.Time(), 0.0) << "Play restarted it";
  Frames(1, 0.25f);
  EXPECT_NEAR(music.Time(), 0.25, 1e-6);
}

// Picks which of two calls starts the sweep. Both must give the same cutoffs, so Foo has to match
// the explicit arguments used beside it.
struct Sweep {
  const char* what;
  bool viaFoo;
};
void PrintTo(const Sweep& s, std::ostream* os) { *os << s.what; }

class SweepTest : public SoundControllerTest, public ::testing::WithParamInterface<Sweep> {};

// From 1000 to 300 in 2 s is 350 a second, or 175 per half-second frame: 1000, 825, 650, 475. The
// next step would land on 300, but the sweep ends before taking it.
TEST_P(SweepTest, FromAThousandToThreeHundredOverTwoSecondsInHalfSecondFrames) {
  ControllerScene("A", {Entry("", gameplay1, true)});
  SoundController& c = *SoundController::Instance();
  mixer.SetFloat("LowpassFreq", 1000);
  Frames(1, 0.5f);  // the sweep adds the current frame's time
  if (GetParam().viaFoo)
    c.Foo();
  else
    c.FilterTransition("gameplay1", "LowpassFreq", 300, 2);
  // The first value is read straight after the call, which shows that starting the sweep does not
  // move the cutoff yet.
  std::vector<float> seen{musicGroup.LowpassCutoff()};
  for (int i = 0; i < 3; ++i) {
    if (i == 1) LoadScene("B", nullptr);  // a scene change does not stop it
    Frames(1, 0.5f);
    seen.push_back(musicGroup.LowpassCutoff());
  }
  // Extra frames past the end of the sweep, to show that the cutoff stays where it stopped.
  Frames(3, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{1000, 825, 650, 475}));
  EXPECT_EQ(musicGroup.LowpassCutoff(), 475.0f) << "it stops a step short of the target";
}

INSTANTIATE_TEST_SUITE_P(Table, SweepTest, ::testing::Values(Sweep{"FilterTransition", false}, Sweep{"Foo", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SoundControllerTest, SweepsThatHaveNothingToMoveChangeNothing) {
  ControllerScene("A", {Entry("", gameplay1, true)});
  SoundController& c = *SoundController::Instance();
  mixer.SetFloat("LowpassFreq", 1000);
  Frames(1, 0.5f);
  c.FilterTransition("nothing", "LowpassFreq", 300, 2);     // unknown sound
  c.FilterTransition("gameplay1", "LowpassFreq", 300, 0);   // no time
  c.FilterTransition("gameplay1", "LowpassFreq", 300, -1);  // negative time
  c.FilterTransition("gameplay1", "Unexposed", 300, 2);     // starts from 0, writes nowhere
  // Three seconds in all, longer than the 2 s sweeps would take, so a late change would show too.
  Frames(6, 0.5f);
  EXPECT_EQ(musicGroup.LowpassCutoff(), 1000.0f);
  EXPECT_EQ(musicGroup.Volume(), 1.0f);
}

// Transitions are checked both spread over frames and with a time of 0. Indices on either side of
// the list must leave a warning that names them.
TEST_F(SoundControllerTest, ToSnapshotMovesTheMixerAndRefusesIndicesOutsideTheList) {
  MixerSnapshot& normal = mixer.CreateSnapshot("Normal");
  normal.Set(musicGroup, MixerProperty::LowpassCutoff, MAX_CUTOFF);
  MixerSnapshot& muffled = mixer.CreateSnapshot("Muffled");
  muffled.Set(musicGroup, MixerProperty::LowpassCutoff, 400);
  MixerSnapshot& silent = mixer.CreateSnapshot("Silent");
  silent.Set(mixer.Master(), MixerProperty::Volume, 0);
  ControllerScene("A", {});
  auto& front = E().Scenes().ActiveScene()->CreateObject("Audio").AddComponent<PlayAudioEvent>();
  front.snapshots = {normal, muffled, silent};
  Frames(1);

  front.ToSnapshot1(1.0f);
  // Four frames of 0.25 s cover the whole transition of 1 s, so the cutoff is compared exactly
  // with its goal.
  Frames(4, 0.25f);
  EXPECT_EQ(musicGroup.LowpassCutoff(), 400.0f);
  // A time of 0 applies the snapshot within the call, so no frame is run before the check.
  front.ToSnapshot2(0);
  EXPECT_EQ(mixer.Master().Volume(), 0.0f);
  front.ToSnapshot0(0);
  EXPECT_EQ(musicGroup.LowpassCutoff(), MAX_CUTOFF);
  // The list holds indices 0 to 2, so 3 is the first one past the end.
  front.ToSnapshot(3, 0);
  front.ToSnapshot(-1, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No snapshot 3 to move the mixer to"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No snapshot -1 to move the mixer to"), 1);
}

// A missing controller does not keep onStart from being raised. Two calls then find nothing to
// play with, yet the warning is logged once, not once per call.
TEST_F(SoundControllerTest, PlayAudioEventWithoutAControllerWarnsAndPlaysNothing) {
  auto& front = scene.CreateObject("Audio").AddComponent<PlayAudioEvent>();
  bool raised = false;
  front.onStart.Wire([&] { raised = true; });
  Frames(1);
  EXPECT_TRUE(raised);
  front.StartMusic("menu");
  front.Play("menu");
  EXPECT_EQ(log.Count(LogLevel::Warning, "No SoundController to play sounds with"), 1);
}

}  // namespace
