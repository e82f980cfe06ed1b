// The FlightTest sandbox: started on its own it still loads the save and has its sounds; a crash
// sets the shared is-dead flag and the scene starts over 2 s later.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/character/CharacterParts.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundController.h"
#include "game/data/LoaderStarter.h"
#include "game/data/SaveSystem.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameTest.h"

namespace {

// Drives the sandbox scene frame by frame at a fixed 1/60 s, giving input between frames and
// reading the outcome from the catalogue's shared values, the run log and objects looked up by
// name. A test normally calls Load(), lets the character stand for a few frames, acts, and
// advances with Frames(). The run log and the learnt-hint flag outlive a scene load, so the tests
// that depend on them reset them before they start and again at the end.
constexpr float DT = 1.0f / 60;

class FlightTestSceneTest : public testsupport::GameTest {
 protected:
  // The scene is replaced before this returns, so callers can look objects up straight away. It
  // may be called again within a test to start the scene over; raw pointers into the old scene are
  // then stale.
  void Load() {
    content::RegisterScenes(E().Scenes());
    E().Scenes().LoadSceneNow(content::FLIGHT_TEST_SCENE, engine::LoadSceneMode::Single);
  }
};

TEST_F(FlightTestSceneTest, ACrashEndsTheRunAndTheSceneStartsOverTwoSecondsLater) {
  Load();
  content::Catalogue& assets = content::Assets();
  // Held as a Ref because the second loop below waits for it to turn false, which happens when the
  // restart destroys this character. A raw pointer could not show that.
  engine::Ref<engine::GameObject> player = E().Scenes().Find(content::parts::ROOT);
  ASSERT_TRUE(player);
  EXPECT_FALSE(assets.isDead.Value());
  Frames(30, DT);
  engine::Input::SetAxis("Jump", 1);
  Frames(1, DT);
  engine::Input::SetAxis("Jump", 0);
  // Bounds the wait at 1200 frames, 20 s of game time, so that a glide which never lands fails the
  // assertion below instead of hanging the test.
  int frames = 0;
  while (!assets.isDead.Value() && frames < 60 * 20) Frames(1, DT), ++frames;
  ASSERT_TRUE(assets.isDead.Value()) << "the glide ends on the ground";
  EXPECT_TRUE(assets.isFlying.Value());
  int after = 0;
  while (player && after < 60 * 5) Frames(1, DT), ++after;
  // At 60 frames a second 2 s is 120 frames; the tolerance of two frames accepts about 118 to 122.
  EXPECT_NEAR(after * DT, 2.0f, 2 * DT) << "restarted 2 s after the crash";
  ASSERT_NE(E().Scenes().Find(content::parts::ROOT), nullptr);
  EXPECT_FALSE(assets.isDead.Value()) << "a fresh run";
  Frames(1, DT);
  EXPECT_FALSE(assets.isFlying.Value());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(FlightTestSceneTest, EachRunIsRecordedWithHowFarHowHighHowLongAndHowItEnded) {
  content::Catalogue& assets = content::Assets();
  // Cleared before the scene loads, since runs left in the log would shift the indices and counts
  // checked below.
  assets.runLog.Clear();
  Load();
  // A raw pointer is enough here: it is last read just after the crash, before the frames that
  // restart the scene.
  engine::GameObject* torso = content::parts::Find(*E().Scenes().Find(content::parts::ROOT), content::parts::TORSO);
  Frames(30, DT);
  engine::Input::SetAxis("Jump", 1);
  Frames(1, DT);
  engine::Input::SetAxis("Jump", 0);
  // Both references are taken one frame after the jump input, not at the exact take-off; the 0.5
  // unit tolerances below absorb the difference.
  const float x0 = torso->transform().Position().x;
  float top = torso->transform().Position().y;
  const float y0 = top;
  // Starts at 1 to count the jump frame already run, so frames * DT is the time from the jump
  // input to the crash.
  int frames = 1;
  for (; !assets.isDead.Value() && frames < 60 * 20; ++frames) {
    Frames(1, DT);
    top = std::max(top, torso->transform().Position().y);
  }
  ASSERT_EQ(assets.runLog.Runs().size(), 1u);
  const game::RunRecord run = assets.runLog.Runs()[0];
  EXPECT_EQ(run.scene, content::FLIGHT_TEST_SCENE);
  EXPECT_EQ(run.ending, game::RunLog::CRASH);
  EXPECT_GT(run.distance, 10);
  EXPECT_NEAR(run.distance, torso->transform().Position().x - x0, 0.5f) << "measured at the crash";
  EXPECT_NEAR(run.peakHeight, top - y0, 0.5f);
  EXPECT_NEAR(run.airTime, frames * DT, 2 * DT);
  // The restart is a new run; the game ending during it records it as quit, once.
  Frames(60 * 3, DT);
  // The 180 frames above cover the 2 s restart and leave about a second of standing in the new
  // run, which is still open when the hooks run.
  E().RunQuitHooks();
  ASSERT_EQ(assets.runLog.Runs().size(), 2u);
  EXPECT_EQ(assets.runLog.Runs()[1].ending, game::RunLog::QUIT);
  EXPECT_EQ(assets.runLog.Runs()[1].airTime, 0) << "it never took off";
  // The quit hooks have already closed the second run, so replacing its scene must not record it
  // again. This load opens a third run, and the next load closes that one as abandoned.
  E().Scenes().LoadSceneNow(content::FLIGHT_TEST_SCENE, engine::LoadSceneMode::Single);
  EXPECT_EQ(assets.runLog.Runs().size(), 2u);
  E().Scenes().LoadSceneNow(content::FLIGHT_TEST_SCENE, engine::LoadSceneMode::Single);
  ASSERT_EQ(assets.runLog.Runs().size(), 3u);
  EXPECT_EQ(assets.runLog.Runs()[2].ending, game::RunLog::ABANDONED) << "replaced by another scene";
  assets.runLog.Clear();
}

TEST_F(FlightTestSceneTest, TheSteeringHintShowsInFlightUntilThePlayerFirstSteers) {
  content::Catalogue& assets = content::Assets();
  // The flag survives scene loads, so it is cleared here to let the hint appear, and once more at
  // the end for the tests that follow.
  assets.flightHintLearnt.SetValue(false);
  auto hint = [&] { return E().Scenes().Find("SteerHint") != nullptr; };
  // Starts a new run and ends about 1.5 s after the jump input: 30 frames on the ground, one with
  // Jump held, then 90 more.
  auto fly = [&] {
    Load();
    Frames(30, DT);
    EXPECT_FALSE(hint()) << "not on the ground";
    EXPECT_EQ(E().Scenes().Find("ControlGauge"), nullptr) << "nor the gauge";
    engine::Input::SetAxis("Jump", 1);
    Frames(1, DT);
    engine::Input::SetAxis("Jump", 0);
    Frames(90, DT);  // in the air by now
  };
  fly();
  EXPECT_TRUE(hint());
  // Sets the shared flag by hand instead of crashing, then clears it a frame later, so that the
  // same flight goes on and the hint can be seen to return.
  assets.isDead.SetValue(true);
  Frames(1, DT);
  EXPECT_FALSE(hint()) << "out of the way once the run is over";
  assets.isDead.SetValue(false);
  Frames(1, DT);
  ASSERT_TRUE(hint());
  // The control's gauge shows in flight, its marker where the control stands.
  ASSERT_NE(E().Scenes().Find("ControlGauge"), nullptr);
  auto marker = [&] { return engine::RectTransform::Of(*E().Scenes().Find("GaugeMarker"))->AnchoredPosition().y; };
  // The resting place is measured rather than assumed, so the check below depends only on how far
  // the marker shifts.
  const float rest = marker();
  engine::Input::SetAxis("Vertical", 1);
  Frames(3, DT);
  EXPECT_GT(marker(), rest + 50) << "up for Up";
  engine::Input::SetAxis("Vertical", 0);
  Frames(3, DT);
  EXPECT_FALSE(hint()) << "gone at the first use";
  fly();
  EXPECT_FALSE(hint()) << "and not back for the next run";
  assets.flightHintLearnt.SetValue(false);
}

TEST_F(FlightTestSceneTest, StartedStraightIntoTheSandboxItLoadsTheSavedControlsAndHasItsSounds) {
  game::PlayerData saved;
  saved.resetPlayerDataDoneOnVersion = saved.resetShopsDoneOnVersion = saved.resetNameCooldownOnVersion =
      engine::Application::Version();
  saved.ControlType = game::ControlTypeControllerSO::ControlType::Buttons;
  saved.invertVerticalAxis = true;
  // Has to be written before the scene loads, because the scene reads the save as it starts.
  game::SaveSystem::SavePlayerData(saved);
  Load();
  engine::Ref<engine::GameObject> stick = E().Scenes().Find("JoystickLeft"), buttons = E().Scenes().Find("Buttons");
  engine::Ref<engine::GameObject> invert = E().Scenes().Find("InvertToggle");
  ASSERT_TRUE(stick && buttons && invert);
  Frames(2, DT);
  EXPECT_FALSE(stick->ActiveSelf());
  EXPECT_TRUE(buttons->ActiveSelf()) << "the saved scheme";
  EXPECT_TRUE(invert->GetComponent<engine::Toggle>()->IsOn()) << "the saved invert flag";
  ASSERT_NE(game::SoundController::Instance(), nullptr);
  EXPECT_EQ(game::SoundController::Instance()->soundsD.count(content::HIT_SOUND), 1u);
  // The message count shows how often the save was read; it must still be 1 after the second load
  // below.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "PlayerData Loaded!"), 1);

  // Starting over keeps the first loader and sound controller and makes no others.
  game::LoaderStarter* loader = game::LoaderStarter::Instance();
  // Kept to compare identities after the reload: the same addresses mean the first objects lived
  // on.
  game::SoundController* sounds = game::SoundController::Instance();
  Load();
  Frames(2, DT);
  EXPECT_EQ(game::LoaderStarter::Instance(), loader);
  EXPECT_EQ(game::SoundController::Instance(), sounds);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "PlayerData Loaded!"), 1);
  // The surviving loader lives outside the active scene, so finding one inside it would mean the
  // reload's own copy had stayed.
  EXPECT_EQ(E().Scenes().ActiveScene()->Find("LoaderStarter"), nullptr);
}

TEST_F(FlightTestSceneTest, TheDistanceReadOutKeepsItsSignWithinTheFirstUnit) {
  Load();
  Frames(5, DT);
  // Walking back gives a distance between 0 and -1, whose whole part is 0 and has no sign of its
  // own: -0.5 has to read "-0.5 m", not "0.5 m".
  engine::Input::SetAxis("Horizontal", -1);
  Frames(10, DT);  // about half a unit back from the start
  engine::Input::SetAxis("Horizontal", 0);
  Frames(1, DT);
  engine::GameObject* label = E().Scenes().Find("Distance");
  ASSERT_NE(label, nullptr);
  const std::string text = label->GetComponent<engine::TextLabel>()->Text();
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // prefix.
  EXPECT_EQ(text.rfind("-0.", 0), 0u) << text;
  // "-0.0 m" would pass the prefix check above without showing a distance.
  EXPECT_NE(text, "-0.0 m");
}

TEST_F(FlightTestSceneTest, ATapOffTheControlsJumpsAndTheHintGoes) {
  // Fixes the size the pixel positions below are chosen for: (640, 420) lies near the middle,
  // (173, 173) at the bottom left.
  engine::Screen::SetSize(1280, 720);
  Load();
  Frames(5, DT);
  engine::GameObject* root = E().Scenes().Find(content::parts::ROOT);
  ASSERT_NE(root, nullptr);
  auto& player = *root->GetComponent<game::PlayerController>();
  ASSERT_NE(E().Scenes().Find("Hint"), nullptr);
  using Status = game::PlayerController::PlayerStatus;
  // Keeps the finger down for two frames, unlike the quick click further down, whose press and
  // release are both queued before a frame runs.
  auto tap = [&](engine::Vec2 at, int finger) {
    engine::Input::PushPointer({engine::PointerPhase::Down, finger, at});
    Frames(2, DT);
    engine::Input::PushPointer({engine::PointerPhase::Up, finger, at});
    Frames(2, DT);
  };

  // A press on the walking joystick (bottom left) is the joystick's, not a jump.
  tap({173, 173}, 1);  // screen pixels from the bottom left
  EXPECT_EQ(player.currentPlayerStatus, Status::Walking);
  // Anywhere else on the screen it jumps, even a click quicker than a frame; the catcher and its
  // hint then leave, and the axis is let go.
  engine::Input::PushPointer({engine::PointerPhase::Down, 0, {640, 420}});
  engine::Input::PushPointer({engine::PointerPhase::Up, 0, {640, 420}});
  Frames(4, DT);
  EXPECT_NE(player.currentPlayerStatus, Status::Walking);
  EXPECT_EQ(E().Scenes().Find("Hint"), nullptr);
  EXPECT_EQ(E().Scenes().Find("PressArea"), nullptr);
  EXPECT_EQ(engine::Input::GetAxis("Jump"), 0);
}

}  // namespace
