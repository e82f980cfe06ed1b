// Offline renders through mixer groups: resampling, low-pass, volumes; exposed parameters and
// snapshot transitions.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audiotest::AudioTest;
using audiotest::Db;
using audiotest::Def;
using audiotest::Rms;
using audiotest::Tone;

namespace {

// Upward zero crossings per second of the left channel.
double Frequency(const std::vector<float>& stereo, int rate) {
  // Compares each left sample with the one a frame earlier, then divides the count by the length
  // in seconds. For 0.49 s of 440 Hz it finds 215 crossings, or about 439 Hz: the partial cycle at
  // the end is lost, so callers need a tolerance.
  int crossings = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
  return crossings / (static_cast<double>(stereo.size() / 2) / rate);
}

// Pitch scales the frequency and divides the length, while the clip's own rate should change
// neither. At pitch 1.25 the tone is heard at 440 x 1.25 = 550 Hz and lasts 0.5 / 1.25 = 0.4 s.
struct Resample {
  int clipRate;
  float pitch;
  double hz;       // heard frequency of a 440 Hz tone
  double seconds;  // how long its 0.5 s clip plays
};

class ResampleTest : public AudioTest, public ::testing::WithParamInterface<Resample> {};

TEST_P(ResampleTest, PitchAndClipRateSetFrequencyAndLength) {
  const Resample r = GetParam();
  auto clip = Tone(440, 0.5, 0.5f, r.clipRate);
  auto& s = Source(Def(clip.get(), r.pitch));
  s.Play();
  std::vector<float> out;
  // The first render stops 10 ms short of the end and the second crosses it, which pins the length
  // to within 10 ms on either side.
  audio.MixInto(out, static_cast<float>(r.seconds) - 0.01f);
  EXPECT_NEAR(Frequency(out, audiotest::RATE), r.hz, 0.02 * r.hz);
  EXPECT_TRUE(s.IsPlaying()) << "10 ms before its end";
  audio.MixInto(out, 0.02f);
  EXPECT_FALSE(s.IsPlaying()) << "10 ms after its end";
  EXPECT_EQ(out.back(), 0.0f) << "silent once over";
}

INSTANTIATE_TEST_SUITE_P(Table, ResampleTest,
                         ::testing::Values(Resample{48000, 1.0f, 440, 0.5}, Resample{48000, 2.0f, 880, 0.25},
                                           Resample{48000, 0.5f, 220, 1.0}, Resample{24000, 1.0f, 440, 0.5},
                                           Resample{32000, 1.25f, 550, 0.4}),
                         [](const ::testing::TestParamInfo<Resample>& info) {
                           // Rates and pitches both repeat in the table, so only the two together
                           // give each row a name of its own.
                           return "Rate" + std::to_string(info.param.clipRate) + "Pitch" +
                                  testsupport::NamePart(info.param.pitch);
                         });

// The bounds are ratios in decibels: -20 dB is a tenth of the plain level and -3 dB about 0.71 of
// it. The lower bound of -200 also rejects complete silence, whose ratio of 0 gives minus
// infinity.
struct Filtered {
  float toneHz;
  double minDb, maxDb;  // level through a 300 Hz low-pass against the same tone unfiltered
};

class LowpassTest : public AudioTest, public ::testing::WithParamInterface<Filtered> {};

TEST_P(LowpassTest, ThreeHundredHertzCutoff) {
  AudioMixer mixer("Mixer");
  AudioMixerGroup& music = mixer.CreateGroup({.name = "Music", .parent = nullptr, .volume = 1, .lowpassCutoff = 300});
  auto clip = Tone(GetParam().toneHz, 1.0);
  AudioSourceDef def = Def(clip.get());
  def.output = &music;
  auto& s = Source(def);
  s.Play();
  std::vector<float> out;
  audio.MixInto(out, 0.5f);
  // The first 4800 frames are left out so that the filter's settling doesn't count. The remaining
  // 0.4 s holds whole cycles of each tone in the table, 40 of them at 100 Hz.
  const double filtered = Rms(out, 0, 4800), filteredRight = Rms(out, 1, 4800);  // past the first 0.1 s
  // The reference goes through the same source and group with the cutoff opened up, so other gains
  // on the path cancel in the ratio. Play rewinds the source, which makes both measurements cover
  // the same stretch of the clip.
  music.SetLowpassCutoff(MAX_CUTOFF);
  s.Play();
  audio.MixInto(out, 0.5f);
  const double plain = Rms(out, 0, 4800);
  // A sine of amplitude 0.5 has an RMS of about 0.354. Checking this first keeps a silent
  // reference from being used as the divisor.
  ASSERT_GT(plain, 0.3);
  EXPECT_GE(Db(filtered / plain), GetParam().minDb);
  EXPECT_LE(Db(filtered / plain), GetParam().maxDb);
  EXPECT_NEAR(filteredRight, filtered, 1e-6) << "each channel has its own filter, alike for a mono source";
}

INSTANTIATE_TEST_SUITE_P(Table, LowpassTest,
                         ::testing::Values(Filtered{5000, -200, -20},  // stopped
                                           Filtered{100, -1, 1},       // passed
                                           Filtered{300, -4, -2}),     // the cutoff itself: -3 dB
                         [](const ::testing::TestParamInfo<Filtered>& info) {
                           return "Tone" + testsupport::NamePart(info.param.toneHz) + "Hz";
                         });

TEST_F(AudioTest, GroupVolumesMultiplyDownTheTreeAndChannelsStayApart) {
  AudioMixer mixer("Mixer");
  mixer.Master().SetVolume(0.5f);
  AudioMixerGroup& effects = mixer.CreateGroup({.name = "Effects", .parent = nullptr, .volume = 0.5f, .lowpassCutoff = MAX_CUTOFF});
  // With a constant signal any sample shows the gain directly. The channels differ in size and
  // sign, so swapping or blending them would show as well.
  std::vector<float> lr;
  for (int i = 0; i < 4800; ++i) lr.insert(lr.end(), {0.4f, -0.2f});
  AudioClip dc("dc", lr, 2, audiotest::RATE);
  AudioSourceDef def = Def(&dc);
  def.output = &effects;
  def.volume = 1;
  auto& s = Source(def);
  s.Play();
  std::vector<float> out;
  // Samples are interleaved: out[1000] is the left and out[1001] the right sample of frame 500,
  // well inside the 2400 frames rendered.
  audio.MixInto(out, 0.05f);
  EXPECT_NEAR(out[1000], 0.1f, 1e-5);    // 0.4 x 0.5 x 0.5
  EXPECT_NEAR(out[1001], -0.05f, 1e-5);  // -0.2 x 0.5 x 0.5

  // Straight to the output, two loud sources are clamped to full scale.
  std::vector<float> ones(4800, 0.8f);
  // At full volume two such sources add up to 1.6, beyond the full scale of 1. The mono clip feeds
  // both channels, so both have to be clamped.
  AudioClip full("full", ones, 1, audiotest::RATE);
  auto& a = Source(Def(&full));
  auto& b = Source(Def(&full));
  // Stopped so that its 0.1 and -0.05 don't enter the sum below. MixInto fills the vector from the
  // front again, so the same indices now read the new render.
  s.Stop();
  a.Play();
  b.Play();
  audio.MixInto(out, 0.05f);
  EXPECT_EQ(out[1000], 1.0f);
  EXPECT_EQ(out[1001], 1.0f);
}

TEST(MixerParameters, ExposedParametersReadAndWriteTheirGroupProperty) {
  AudioMixer mixer("Mixer");
  AudioMixerGroup& music = mixer.CreateGroup({.name = "Music", .parent = nullptr, .volume = 1, .lowpassCutoff = 1000});
  mixer.Expose("LowpassFreq", music, MixerProperty::LowpassCutoff);
  mixer.Expose("MusicVolume", music, MixerProperty::Volume);
  // A starting value that no property here holds, so a write by the failed lookup would show.
  float v = -1;
  EXPECT_FALSE(mixer.GetFloat("Nope", v));
  EXPECT_EQ(v, -1.0f) << "untouched when not exposed";
  EXPECT_FALSE(mixer.SetFloat("Nope", 5));
  ASSERT_TRUE(mixer.GetFloat("LowpassFreq", v));
  EXPECT_EQ(v, 1000.0f);
  EXPECT_TRUE(mixer.SetFloat("LowpassFreq", 475));
  EXPECT_EQ(music.LowpassCutoff(), 475.0f);
  // The result tells whether the name is exposed, not whether the value was taken unchanged: 1e6
  // is cut to the limit and still returns true.
  EXPECT_TRUE(mixer.SetFloat("LowpassFreq", 1e6f));
  EXPECT_EQ(music.LowpassCutoff(), MAX_CUTOFF) << "clamped";
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -3));
  EXPECT_EQ(music.Volume(), 0.0f) << "clamped";
  EXPECT_EQ(mixer.FindGroup("Music"), &music);
  EXPECT_EQ(&music.Mixer(), &mixer);
  // A group created with a null parent hangs under the master, which is why the master's volume
  // also applies to it.
  EXPECT_EQ(music.Parent(), &mixer.Master());
}

class SnapshotTest : public AudioTest {
 protected:
  // The mixer has to be declared before the group and the snapshot: members are initialised in
  // this order, and both references come from calls on it.
  AudioMixer mixer{"Mixer"};
  AudioMixerGroup& music = mixer.CreateGroup({.name = "Music", .parent = nullptr, .volume = 1, .lowpassCutoff = MAX_CUTOFF});
  MixerSnapshot& muffled = mixer.CreateSnapshot("Muffled");
  SnapshotTest() {
    mixer.Expose("LowpassFreq", music, MixerProperty::LowpassCutoff);
    // A snapshot stores target values only. Setting them leaves the group and the master as they
    // are until TransitionTo is called.
    muffled.Set(music, MixerProperty::LowpassCutoff, 500);
    muffled.Set(mixer.Master(), MixerProperty::Volume, 0.2f);
  }
};

TEST_F(SnapshotTest, TransitionMovesFromTheCurrentValuesAndReachesTheSnapshotAtItsEnd) {
  muffled.TransitionTo(1.0f);
  EXPECT_EQ(music.LowpassCutoff(), MAX_CUTOFF) << "nothing moves before a frame has passed";
  // Half of the 1 s transition. The master goes from 1 towards 0.2 and stands at 1 - 0.8 / 2 =
  // 0.6, while the cutoff stands at the geometric mean of its two ends.
  Frames(2, 0.25f);
  EXPECT_NEAR(music.LowpassCutoff(), std::sqrt(MAX_CUTOFF * 500.0f), 1.0f) << "cutoffs move by ratio";
  EXPECT_NEAR(mixer.Master().Volume(), 0.6f, 1e-6) << "volumes move linearly";
  EXPECT_TRUE(mixer.InTransition());
  Frames(2, 0.25f);
  // Exact comparison: the last step lands on the snapshot's own values, not on a rounded result of
  // the interpolation.
  EXPECT_EQ(music.LowpassCutoff(), 500.0f);
  EXPECT_EQ(mixer.Master().Volume(), 0.2f);
  EXPECT_FALSE(mixer.InTransition());
  // Further frames must leave the reached values alone once the transition is over.
  Frames(2, 0.25f);
  EXPECT_EQ(music.LowpassCutoff(), 500.0f);
}

TEST_F(SnapshotTest, ZeroTimeIsAtOnceAndAnExplicitValueLeavesTheTransition) {
  MixerSnapshot& normal = mixer.CreateSnapshot("Normal");
  normal.Set(music, MixerProperty::LowpassCutoff, MAX_CUTOFF);
  normal.Set(mixer.Master(), MixerProperty::Volume, 1);
  // With a time of 0 the values are in place when the call returns, with no frame in between.
  muffled.TransitionTo(0);
  EXPECT_EQ(music.LowpassCutoff(), 500.0f);
  EXPECT_EQ(mixer.Master().Volume(), 0.2f);

  normal.TransitionTo(1.0f);
  Frames(1, 0.25f);
  // A quarter of the way through, an explicit value takes the cutoff out of the transition. The
  // volume stays in it and reaches 1 after the three remaining frames, 1 s in all.
  mixer.SetFloat("LowpassFreq", 1234);
  Frames(3, 0.25f);
  EXPECT_EQ(music.LowpassCutoff(), 1234.0f) << "the set value wins over the snapshot";
  EXPECT_EQ(mixer.Master().Volume(), 1.0f);
}

TEST_F(SnapshotTest, ANewTransitionStartsFromWhereTheLastOneGot) {
  MixerSnapshot& normal = mixer.CreateSnapshot("Normal");
  normal.Set(mixer.Master(), MixerProperty::Volume, 1);
  muffled.TransitionTo(1.0f);
  Frames(2, 0.25f);  // master at 0.6
  // The new transition starts from the 0.6 reached so far, not from the old target of 0.2. Halfway
  // through its 0.5 s the master is at 0.6 + 0.4 / 2 = 0.8.
  normal.TransitionTo(0.5f);
  Frames(1, 0.25f);
  EXPECT_NEAR(mixer.Master().Volume(), 0.8f, 1e-6);
  Frames(1, 0.25f);
  EXPECT_EQ(mixer.Master().Volume(), 1.0f);
  // The second snapshot sets no cutoff, and the replaced transition no longer drives it, so it
  // rests at its halfway value.
  EXPECT_NEAR(music.LowpassCutoff(), std::sqrt(MAX_CUTOFF * 500.0f), 1.0f) << "left where the first one put it";
}

}  // namespace

namespace {

// Mixers are assets made once for the whole process; engines come and go beneath them.
class MixerAcrossEnginesTest : public testsupport::EngineTest {
 protected:
  MixerAcrossEnginesTest() : EngineTest(AudioOnly()) {}
  // Static because it runs while the base class is being constructed, before this object's own
  // part exists.
  static RuntimeDef AudioOnly() {
    RuntimeDef def = RuntimeDef::EngineOnly();
    def.audio = true;
    def.silentSampleRate = audiotest::RATE;
    return def;
  }
  // Asks the runtime on each call instead of keeping a reference, since RestartEngine puts another
  // engine in place during the test.
  AudioSystem& Audio() { return Runtime().audio(); }
};

TEST_F(MixerAcrossEnginesTest, MixersMadeUnderAnEarlierEngineMoveAndMixUnderTheNextOne) {
  AudioMixer moving("Moving"), muted("Muted");  // both join the first engine, which then goes
  AudioMixerGroup& rising =
      moving.CreateGroup({.name = "Rising", .parent = nullptr, .volume = 0, .lowpassCutoff = MAX_CUTOFF});
  MixerSnapshot& loud = moving.CreateSnapshot("Loud");
  loud.Set(rising, MixerProperty::Volume, 1);
  AudioMixerGroup& silent =
      muted.CreateGroup({.name = "Silent", .parent = nullptr, .volume = 0, .lowpassCutoff = MAX_CUTOFF});
  RestartEngine({});

  // A transition started now moves with this engine's frames.
  loud.TransitionTo(0.5f);
  // Half of the 0.5 s transition takes the volume from 0 to 0.5. The two frames after it run past
  // the end, to 0.75 s, and the volume must stop at 1.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(rising.Volume(), 0.5f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(rising.Volume(), 1);
  EXPECT_FALSE(moving.InTransition());

  // A source playing into the other mixer's muted group is silent: its sound goes through the group.
  auto clip = Tone(440, 2);
  AudioSourceDef def = Def(clip.get());
  def.output = &silent;
  auto& source = EmptyScene().CreateObject("source").AddComponent<AudioSource>(def);
  source.Play();
  std::vector<float> out;
  Audio().MixInto(out, 0.1f);
  EXPECT_EQ(Rms(out, 0), 0.0);
  // The counter-check: the same source, still playing its 2 s clip, is heard as soon as the group
  // opens, so the silence before came from the group and not from a source that failed to play.
  silent.SetVolume(1);
  Audio().MixInto(out, 0.1f);
  EXPECT_GT(Rms(out, 0), 0.3);
}

}  // namespace
