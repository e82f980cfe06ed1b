// Varied one-shots and the speed-following sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/pitchOnVelocity.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using game::AudioEvent;
using game::pitchOnVelocity;

namespace {

using AudioEventTest = audiotest::AudioTest;

// Sixty plays on one source check each draw against its range and collect the clips that were
// picked.
TEST_F(AudioEventTest, PlaysARandomClipAtAVolumeAndPitchInsideTheRanges) {
  // A fixed seed makes the picks and pitches repeat, so the check that all three clips come up
  // cannot fail by chance from run to run.
  Random::Seed(7);
  auto a = audiotest::Tone(300, 0.1), b = audiotest::Tone(400, 0.1), c = audiotest::Tone(500, 0.1);
  AudioEvent pop("BalloonPop");
  pop.clips = {a.get(), b.get(), c.get()};
  // A range with equal ends leaves one possible value, which is why the volume is compared exactly
  // below.
  pop.volume = {0.8f, 0.8f};
  pop.pitch = {0.9f, 1.2f};
  auto& s = Source();
  std::set<AudioClip*> picked;
  for (int i = 0; i < 60; ++i) {
    pop.Play(&s);
    ASSERT_TRUE(s.IsPlaying());
    ASSERT_EQ(s.Volume(), 0.8f);
    ASSERT_GE(s.Pitch(), 0.9f);
    ASSERT_LE(s.Pitch(), 1.2f);
    picked.insert(s.Clip().get());
  }
  EXPECT_EQ(picked.size(), 3u) << "every clip of the list comes up";
}

// The event's volume of 0.2 must not reach the source: its clip, its volume of 1 and its pitch of
// 1.3 all stay. A null source is accepted as well.
TEST_F(AudioEventTest, WithoutClipsTheSourceIsLeftAsItWas) {
  auto clip = audiotest::Tone(300, 0.1);
  AudioEvent none("None");
  none.volume = {0.2f, 0.2f};
  auto& s = Source(audiotest::Def(clip.get(), 1.3f));
  none.Play(&s);
  none.Play(nullptr);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Clip().get(), clip.get());
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.Pitch(), 1.3f);
}

// One row of the table: the body's speed and the pitch and volume expected from it. The volume
// also serves as the expected speedPercentage.
struct Speed {
  float speed, pitch, volume;
};
// GoogleTest calls this to show the parameter in its output instead of the raw bytes of the
// struct.
void PrintTo(const Speed& s, std::ostream* os) { *os << "speed " << s.speed; }

class FollowTest : public audiotest::AudioTest, public ::testing::WithParamInterface<Speed> {
 protected:
  engine::PhysicsWorld physics{E()};
};

TEST_P(FollowTest, DefaultsMapTheBodysSpeedToPitchAndVolume) {
  // A weightless body gliding at the case's speed.
  auto& body = scene.CreateObject("Body");
  engine::RigidBodyDef def;
  def.gravityScale = 0;
  // (0.6, 0.8) has length 1, so the velocity's length is the case's speed: 5 gives (3, 4).
  def.velocity = engine::Vec2{0.6f, 0.8f} * GetParam().speed;
  auto& rb = body.AddComponent<engine::RigidBody>(def);
  body.AddComponent<engine::CircleCollider>();
  auto& o = scene.CreateObject("Wind");
  auto& s = o.AddComponent<AudioSource>();
  auto& f = o.AddComponent<pitchOnVelocity>();
  // Set before the first frame, because a target still missing at the start is reported as an
  // error.
  f.target = rb;
  Frames(1);
  // The test never assigns the source; the component has found the one on its own object.
  ASSERT_EQ(f.source.get(), &s);
  EXPECT_NEAR(s.Pitch(), GetParam().pitch, 1e-5);
  EXPECT_NEAR(s.Volume(), GetParam().volume, 1e-5);
  EXPECT_NEAR(f.speedPercentage, GetParam().volume, 1e-5);
}

// The rows follow speed / 10 clamped to 0..1 as the volume, and 0.5 plus that fraction as the
// pitch. Speed 2.5 gives 0.25 and 0.75, and 25 gives the same as 10.
INSTANTIATE_TEST_SUITE_P(Table, FollowTest,
                         ::testing::Values(Speed{0, 0.5f, 0}, Speed{5, 1.0f, 0.5f}, Speed{10, 1.5f, 1},
                                           Speed{25, 1.5f, 1}, Speed{2.5f, 0.75f, 0.25f}),
                         [](const auto& info) {
                           // "Speed2_5": test names take letters, digits and underscores only.
                           std::string n = "Speed" + testing::PrintToString(info.param.speed);
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

TEST(pitchOnVelocitySpeedFraction, IsClampedAndZeroForAnEmptyRange) {
  // (3 - 2) / (6 - 2) = 0.25, which a float holds exactly, so no tolerance is needed.
  EXPECT_EQ(pitchOnVelocity::SpeedFraction(3, 2, 6), 0.25f);
  EXPECT_EQ(pitchOnVelocity::SpeedFraction(1, 2, 6), 0.0f);
  EXPECT_EQ(pitchOnVelocity::SpeedFraction(9, 2, 6), 1.0f);
  // Equal ends would divide by zero. The result is 0 even for a speed far above them, not 1.
  EXPECT_EQ(pitchOnVelocity::SpeedFraction(4, 4, 4), 0.0f);
  EXPECT_EQ(pitchOnVelocity::SpeedFraction(100, 4, 4), 0.0f);
}

TEST_F(AudioEventTest, AMissingTargetIsReportedOnceOnStart) {
  auto& o = scene.CreateObject("Wind");
  o.AddComponent<AudioSource>();
  o.AddComponent<pitchOnVelocity>();
  // Several frames, so an error repeated on every update would show in the count.
  Frames(5);
  EXPECT_EQ(log.Count(LogLevel::Error, "You need to assign a target"), 1);
}

}  // namespace
