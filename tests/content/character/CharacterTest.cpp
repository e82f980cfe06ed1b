// The character prefab on flat ground, played headless with exact frame times: walking, the jump
// into the winged ragdoll, the glide and its control, the crash, balloons, and the controls prefab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/Character.h"
#include "content/character/CharacterAnimation.h"
#include "content/character/CharacterParts.h"
#include "content/character/Controls.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "game/player/BalloonCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/player/WingPhysics.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Input;
using Status = game::PlayerController::PlayerStatus;

// With a fixed step, frame counts read as time: 30 frames are half a second and 60 * 12 are twelve
// seconds. The distances and limits below count on it.
constexpr float DT = 1.0f / 60;
// Both the flat ground and the slope are put on this layer; ground added in a new test should be
// too.
constexpr int GROUND_LAYER = 12;

// The largest sample of a mixed buffer, 0..1.
float Loudest(const std::vector<float>& samples) {
  // Starting from 0 makes an empty or silent buffer give exactly 0, which the silence checks
  // compare against.
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  return m;
}

// Each test builds a scene, sets input axes, runs frames and reads the result from ch or from the
// counters. The variables and counters live in the fixture, so they keep their values when a test
// builds a second scene.
class CharacterTest : public testsupport::GameTest {
 protected:
  /// Flat ground (its top at y = 0), the controls and the character standing at the origin.
  void Build(std::function<void(engine::Scene&)> extra = {}) {
    LoadScene("Flight", [this, extra](engine::Scene& s) {
      GameObject& ground = s.CreateObject("Ground");
      ground.SetLayer(GROUND_LAYER);
      // The box is centred here, so it reaches from x = -50 to 1050 and from y = -10 to 0, long
      // enough for every glide to land on it.
      ground.transform().SetPosition({500, -5, 0});
      engine::BoxColliderDef box;
      box.size = {1100, 10};
      ground.AddComponent<engine::BoxCollider>(box);
      content::CharacterWiring w;
      w.controls = content::MakeControls(s, settings);
      w.isFlying = flying;
      w.isDead = dead;
      // Runs during a frame, long after ch has been filled in below, so it can read the torso
      // through this.
      w.onPlayerDied = [this] {
        ++deaths;
        // Only the first touch is recorded. Later hits while the body tumbles would otherwise move
        // the point that Glide measures to.
        if (deaths == 1) touchX = ch.torso->transform().Position().x;
        dead.SetValue(true);
      };
      ch = content::MakeCharacter(s, {0, 0}, w);
      // Comes last, so that extra finds the ground, the controls and the character already in the
      // scene.
      if (extra) extra(s);
    });
  }
  // The name must be one in the character's tree, because the result is dereferenced straight
  // away.
  GameObject& Part(const char* name) const { return *content::parts::Find(*ch.root, name); }
  // A tap: the axis is held for exactly one frame and let go. That frame has already run when this
  // returns, and callers that measure time have to count it.
  void Jump() {
    Input::SetAxis("Jump", 1);
    Frames(1, DT);
    Input::SetAxis("Jump", 0);
  }

  /// Stands for half a second, jumps with the vertical control held at `vertical` from take-off,
  /// and flies until the first body part touches the ground.
  struct Flight {
    float distance = 0;  ///< from the take-off to the torso where the first part touched
    float height = 0;    ///< the torso's highest point
    float seconds = 0;   ///< from the jump to the touch
  };
  // Builds a fresh scene but leaves deaths and dead alone. Whoever calls it again must reset both
  // first: with deaths still at 1 the loop would end before its first frame.
  Flight Glide(float vertical) {
    Build();
    Frames(30, DT);
    const float x0 = ch.root->transform().Position().x;
    Input::SetAxis("Vertical", vertical);
    Jump();
    Flight f;
    // Starts at 1 for the frame Jump() ran. If the touch comes in the 119th pass of the loop,
    // frames ends at 120 and the flight lasted 2 seconds. The limit of 60 * 30 ends a flight that
    // never lands after 30 seconds.
    int frames = 1;
    for (; frames < 60 * 30 && deaths == 0; ++frames) {
      Frames(1, DT);
      f.height = std::max(f.height, ch.torso->transform().Position().y);
    }
    f.distance = touchX - x0;
    f.seconds = frames * DT;
    // Input outlives the scene, so the control is let go here for the next flight to begin
    // standing in neutral.
    Input::SetAxis("Vertical", 0);
    return f;
  }

  game::ControlTypeControllerSO settings{"Settings"};
  game::BoolVariable flying{"IsFlying"};
  game::BoolVariable dead{"IsDead"};
  // Refilled by each build, so pointers taken from it belong to the scene loaded last.
  content::Character ch;
  int deaths = 0;
  float touchX = 0;
};

TEST_F(CharacterTest, ItWalksWithTheHorizontalControlAsOneAnimatedBody) {
  Build();
  auto* animator = ch.root->GetComponent<engine::Animator>();
  Frames(10, DT);
  EXPECT_EQ(animator->CurrentState(), content::IDLE_STATE);
  const float x0 = ch.root->transform().Position().x;
  Input::SetAxis("Horizontal", 1);
  Frames(60, DT);
  EXPECT_EQ(ch.root->GetComponent<engine::RigidBody>()->Velocity().x, 3) << "3 units a second";
  // A full second at 3 units a second would be 3 units. The range of 2.75 to 2.95 allows for one
  // to five frames lost in setting off, at 0.05 units a frame.
  EXPECT_NEAR(ch.root->transform().Position().x - x0, 2.85f, 0.1f) << "after a frame or two to set off";
  EXPECT_EQ(animator->CurrentState(), content::WALK_STATE);
  EXPECT_NEAR(ch.root->transform().Rotation(), 0, 1e-3f) << "upright while walking";
  // While walking, only the root body moves and collides; the parts just follow the animation. The
  // jump test checks the opposite for the same list.
  for (const char* name : content::parts::BODY) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Part(name).GetComponent<engine::RigidBody>()->IsKinematic());
    EXPECT_FALSE(Part(name).GetComponent<engine::Collider>()->Enabled());
  }
  EXPECT_FALSE(Part(content::parts::WING_FRONT).ActiveSelf());
  Input::SetAxis("Horizontal", 0);
  Frames(10, DT);
  EXPECT_EQ(animator->CurrentState(), content::IDLE_STATE);
  EXPECT_EQ(ch.root->GetComponent<engine::RigidBody>()->Velocity().x, 0);
}

TEST_F(CharacterTest, ItFacesTheWayItWalksAndJumpsFacingRight) {
  Build();
  GameObject& torso = Part(content::parts::TORSO);
  GameObject& head = Part(content::parts::HEAD);
  // The face is drawn ahead of the head's middle: which side it is on tells the way it faces.
  auto facing = [&] {
    return Part("Goggles").transform().Position().x > head.transform().Position().x ? 1 : -1;
  };
  Frames(5, DT);
  EXPECT_EQ(facing(), 1);
  struct Step {
    float horizontal;
    int facing;
  } steps[] = {{-1, -1}, {0, -1}, {1, 1}, {-0.5f, -1}};
  // The order matters: the 0 after -1 shows that letting go keeps the last direction, and -0.5
  // shows that a half-pressed control still mirrors the torso by a full -1.
  for (Step step : steps) {
    SCOPED_TRACE(step.horizontal);
    Input::SetAxis("Horizontal", step.horizontal);
    Frames(10, DT);
    EXPECT_EQ(facing(), step.facing);
    EXPECT_EQ(torso.transform().LocalScale().x, step.facing);
  }
  // The horizontal control is still at -0.5 here, so the turn to the right comes from the jump and
  // not from the input.
  Jump();  // facing left: the jump still leaves to the right
  Input::SetAxis("Horizontal", 0);
  Frames(2, DT);
  EXPECT_EQ(facing(), 1);
  EXPECT_EQ(torso.transform().LocalScale().x, 1);
}

TEST_F(CharacterTest, TheJumpTurnsItIntoAWingedRagdollWithinTwoSeconds) {
  Build();
  Frames(30, DT);
  EXPECT_FALSE(flying.Value());
  Jump();
  // -1 means not seen yet. A status that is skipped keeps it and fails the comparisons below.
  float jumping = -1, stabilizing = -1, flyingAt = -1;
  for (int i = 1; i <= 120; ++i) {
    // Read before the frame is run, so at i = 1 it is the state after Jump()'s own frame and t is
    // the time since the jump began. The last pass, i = 120, stands for 2 seconds.
    const Status s = ch.controller->currentPlayerStatus;
    const float t = i * DT;
    if (s == Status::Jumping && jumping < 0) jumping = t;
    if (s == Status::Stabilizing && stabilizing < 0) stabilizing = t;
    if (s == Status::Flying && flyingAt < 0) flyingAt = t;
    Frames(1, DT);
  }
  EXPECT_GT(jumping, 0);
  EXPECT_GT(stabilizing, jumping);
  EXPECT_GT(flyingAt, stabilizing);
  EXPECT_LE(flyingAt, 2.0f);
  EXPECT_TRUE(flying.Value());
  // The walking body hands over to the parts: its animation and collider go off, while the parts
  // below become dynamic and get their colliders.
  EXPECT_FALSE(ch.root->GetComponent<engine::Animator>()->Enabled());
  EXPECT_FALSE(ch.root->GetComponent<engine::Collider>()->Enabled());
  for (const char* wing : {content::parts::WING_FRONT, content::parts::WING_BACK}) {
    SCOPED_TRACE(wing);
    EXPECT_TRUE(Part(wing).ActiveSelf());
    EXPECT_GT(Part(wing).GetComponent<game::WingPhysics>()->liftMagnitude, 0) << "the wings push";
  }
  for (const char* name : content::parts::BODY) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Part(name).GetComponent<engine::RigidBody>()->IsKinematic());
    EXPECT_TRUE(Part(name).GetComponent<engine::Collider>()->Enabled());
  }
}

TEST_F(CharacterTest, ItGlidesFarAndTheVerticalControlChangesTheFlight) {
  const Flight rest = Glide(0);
  // Both outlive the scene. A death left over from the last flight would end the next one at once,
  // and its touch would not count as the first.
  dead.SetValue(false), deaths = 0;
  const Flight up = Glide(1);
  dead.SetValue(false), deaths = 0;
  const Flight down = Glide(-1);
  std::printf("glide at rest: %.2f units (height %.2f, %.2f s); held +1: %.2f (height %.2f, %.2f s); "
              "held -1: %.2f (height %.2f, %.2f s)\n",
              rest.distance, rest.height, rest.seconds, up.distance, up.height, up.seconds, down.distance, down.height,
              down.seconds);
  // Written to GoogleTest's report as well as printed, so the distances can be compared when the
  // flight is tuned.
  RecordProperty("glide_rest", std::to_string(rest.distance));
  RecordProperty("glide_up", std::to_string(up.distance));
  RecordProperty("glide_down", std::to_string(down.distance));
  EXPECT_GE(rest.distance, 30);
  // Holding up is judged by height and holding down by distance, each with a margin so that a tiny
  // difference does not pass.
  EXPECT_GT(up.height, rest.height + 1) << "+1 climbs";
  EXPECT_LT(down.distance, rest.distance - 2) << "-1 dives into the ground sooner";
}

TEST_F(CharacterTest, TheWindIsHeardInFlightLouderAndHigherWithSpeed) {
  Build();
  engine::AudioClip::WaitUntilMade();  // a fresh data folder: the sounds are being made, silent until then
  std::vector<float> sound;
  Frames(30, DT);
  audio.MixInto(sound, 0.05f);
  // The baseline before the jump: exactly silent, so what is heard later comes from the flight.
  EXPECT_EQ(Loudest(sound), 0) << "standing still";
  Jump();
  auto* wind = Part("Wind").GetComponent<engine::AudioSource>();
  auto* body = ch.root->GetComponent<engine::RigidBody>();
  struct Sample {
    float speed, volume, pitch, loudest;
  };
  std::vector<Sample> flight;
  for (int i = 0; i < 60 * 6 && deaths == 0; ++i) {
    Frames(1, DT);
    // Takes four samples a second, at i = 0, 15, 30 and so on. The 8 needed below are reached at i
    // = 105, so the flight must last about 1.8 seconds; a full 6 seconds gives 24.
    if (i % 15) continue;
    audio.MixInto(sound, 0.05f);
    flight.push_back({body->Velocity().Length(), wind->Volume(), wind->Pitch(), Loudest(sound)});
  }
  ASSERT_GE(flight.size(), 8u);
  // Compares the slowest and the fastest moment, whenever they came, instead of expecting the
  // speed to rise steadily.
  const auto [slow, fast] = std::minmax_element(flight.begin(), flight.end(),
                                                [](const Sample& a, const Sample& b) { return a.speed < b.speed; });
  // Without a clear gap in speed, the volume and pitch checks would compare two nearly equal
  // moments.
  ASSERT_GT(fast->speed, slow->speed + 3);
  EXPECT_GT(fast->volume, slow->volume);
  EXPECT_GT(fast->pitch, slow->pitch);
  int heard = 0;
  for (const Sample& f : flight) heard += f.loudest > 0.05f;
  // Whole-number arithmetic rounds down: 24 samples need 18 heard, and 9 need 6.
  EXPECT_GE(heard, static_cast<int>(flight.size()) * 3 / 4) << "the wind is heard through the glide";
}

TEST_F(CharacterTest, WalkingDownASlopeIsNoFallButWalkingOffItsEndIs) {
  // A plateau, a 35 degree slope down 6 units, a short flat and then nothing.
  int falls = 0;
  LoadScene("Slope", [&](engine::Scene& s) {
    GameObject& ground = s.CreateObject("Ground");
    ground.SetLayer(GROUND_LAYER);
    engine::PolygonColliderDef d;
    // The level length of a 6 unit drop at 35 degrees, about 8.57. The slope therefore runs from x
    // = 2 to 10.57 and the flat after it to 13.57.
    const float run = 6 / std::tan(35 * engine::DEG2RAD);
    d.points = {{-5, 6}, {2, 6}, {2 + run, 0}, {2 + run + 3, 0}, {2 + run + 3, -2}, {-5, -2}};
    ground.AddComponent<engine::PolygonCollider>(d);
    content::CharacterWiring w;
    w.controls = content::MakeControls(s, settings);
    // Only the fall is counted here; the flight and death hooks that Build() wires are left out.
    w.onFell = [&falls] { ++falls; };
    ch = content::MakeCharacter(s, {0, 6}, w);
  });
  Frames(10, DT);
  Input::SetAxis("Horizontal", 1);
  // The same sum as the polygon's right edge, about 13.57. Change the two together, or the walk
  // stops at the wrong place.
  const float end = 2 + 6 / std::tan(35 * engine::DEG2RAD) + 3;
  while (ch.root->transform().Position().x < end - 0.5f) {
    Frames(1, DT);
    // Checked every frame, so a failure gives the place on the slope where the false fall
    // happened.
    ASSERT_EQ(falls, 0) << "down the slope at x = " << ch.root->transform().Position().x;
  }
  // At 3 units a second the last half unit takes about 0.17 s, which leaves some 0.8 s in the air.
  // The count must stay at 1 all that time.
  Frames(60, DT);
  Input::SetAxis("Horizontal", 0);
  EXPECT_EQ(falls, 1) << "off the end, once";
}

TEST_F(CharacterTest, TheFirstCrashSlackensTheBodyAndEndsTheRunOnce) {
  Build();
  Frames(30, DT);
  Jump();
  // Waits up to 12 seconds for the crash and stops at the first one, so the frames after it
  // measure only the tumbling.
  for (int i = 0; i < 60 * 12 && deaths == 0; ++i) Frames(1, DT);
  ASSERT_EQ(deaths, 1);
  Frames(60 * 4, DT);  // tumbling on: more hits, but the run ended with the first
  EXPECT_EQ(deaths, 1);
  // The springs hold the body in its flying pose; with them disabled the parts hang loose.
  for (auto* spring : ch.root->GetComponentsInChildren<engine::SpringJoint>()) EXPECT_FALSE(spring->Enabled());
  // The walking body rides on the torso to the end: it neither falls away nor drags the parts.
  EXPECT_LT(engine::Vec2::Distance(ch.root->transform().Position().xy(), ch.torso->transform().Position().xy()), 0.05f);
  EXPECT_GT(ch.torso->transform().Position().y, -0.5f) << "lying on the ground, not under it";
}

TEST_F(CharacterTest, ABalloonInThePathPopsOnceAndGoes) {
  // Declared outside the scene callback, because the test asks at the end whether the object still
  // exists.
  engine::Ref<GameObject> balloon;
  Build([&](engine::Scene& s) { balloon = content::MakeBalloon(s, {1.5f, 1.2f}, dead); });
  engine::AudioClip::WaitUntilMade();  // heard only once made
  auto* pop = balloon->GetComponent<game::BalloonCollider>();
  int pops = 0;
  pop->CollisionEvent.Wire([&] { ++pops; });
  Input::SetAxis("Horizontal", 1);  // walk through it...
  std::vector<float> sound;
  // The balloon is 1.5 units away, about 30 frames at walking speed; 50 frames cover 2.5 units,
  // enough to reach it even with a slow start.
  for (int i = 0; i < 50 && pops == 0; ++i) {
    Frames(1, DT);
    audio.MixInto(sound, 0.02f);
    // Leaves before the silence check, with the mix of the popping frame still in sound for the
    // loudness check after the loop.
    if (pops > 0) break;
    EXPECT_EQ(Loudest(sound), 0) << "no wind at a walk";
  }
  ASSERT_EQ(pops, 1);
  EXPECT_GT(Loudest(sound), 0.2f) << "the pop is heard";
  Frames(50, DT);
  EXPECT_EQ(pops, 1);
  Input::SetAxis("Horizontal", -1);  // ...and back
  Frames(50, DT);
  EXPECT_EQ(pops, 1);
  // The reference turns false once the object it points to has been destroyed.
  EXPECT_FALSE(balloon) << "gone once its pop played";
  Input::SetAxis("Horizontal", 0);
}

TEST_F(CharacterTest, TheControlsPrefabFollowsTheKeysAndItsSettingsChangeTheScheme) {
  using ControlType = game::ControlTypeControllerSO::ControlType;
  // Set inside the scene callback and valid for as long as that scene is loaded.
  game::ControlsManager* manager = nullptr;
  content::ControlSettingsWidgets w;
  LoadScene("Controls", [&](engine::Scene& s) {
    manager = &content::MakeControls(s, settings);
    w = content::MakeControlSettings(*manager, settings);
  });
  Frames(1, DT);
  // A control counts as shown when the scene's Find() returns it, so a scheme that is switched off
  // must not be found.
  auto shown = [&](const char* name) { return manager->gameObject().scene().Find(name) != nullptr; };
  // The button names the scheme it is set to, in the player's language.
  auto caption = [&] {
    return w.changeButton->gameObject().GetComponentInChildren<engine::TextLabel>()->Text();
  };
  auto named = [](const char* key) { return game::LocalisationSystem::GetLocalisedValue(key); };
  EXPECT_TRUE(shown("JoystickLeft"));
  EXPECT_FALSE(shown("JoystickRight"));
  EXPECT_FALSE(shown("Buttons"));
  EXPECT_EQ(w.picture->Image->sprite, w.picture->spriteJoystickL);
  // Compared with the table's own text, so the check holds in any language.
  EXPECT_EQ(caption(), named("controls.joystickLeft"));
  EXPECT_NE(caption(), "controls.joystickLeft") << "a text the table has";

  // Keyboard or controller drive the active stick.
  Input::SetAxis("Horizontal", -1);
  Frames(2, DT);
  EXPECT_FLOAT_EQ(manager->Horizontal, -1);
  Input::SetAxis("Horizontal", 0);

  // The settings button moves to the next scheme and its picture.
  w.changeButton->onClick.Invoke();
  // The button steps from the left joystick to the right one and then to the buttons.
  EXPECT_EQ(settings.CurrentControlType, ControlType::JoystickRight);
  EXPECT_TRUE(shown("JoystickRight"));
  EXPECT_FALSE(shown("JoystickLeft"));
  EXPECT_EQ(w.picture->Image->sprite, w.picture->spriteJoystickR);
  EXPECT_EQ(caption(), named("controls.joystickRight"));
  w.changeButton->onClick.Invoke();
  EXPECT_TRUE(shown("Buttons"));
  EXPECT_EQ(w.picture->Image->sprite, w.picture->spriteButtons);
  EXPECT_EQ(caption(), named("controls.buttons"));
  // Held, a hold button looks held; let go, it looks as before.
  engine::GameObject* up = manager->gameObject().scene().Find("Up");
  // The pointer is dereferenced on the next line, so a missing button has to stop the test here.
  ASSERT_NE(up, nullptr);
  const engine::Color rest = up->GetComponent<engine::Image>()->color;
  // With the buttons the keys hold "up": the value ramps, and walking is impossible.
  Input::SetAxis("Vertical", 1);
  Input::SetAxis("Horizontal", 1);
  Frames(30, DT);
  // The buttons raise the value gradually, so half a second of holding is given before it is
  // compared.
  EXPECT_GT(manager->Vertical, 0.85f);
  // The horizontal axis is still held at 1, so the 0 shows that this scheme ignores it.
  EXPECT_EQ(manager->Horizontal, 0);
  EXPECT_NE(up->GetComponent<engine::Image>()->color, rest);
  EXPECT_LT(up->transform().LocalScale().x, 1);
  Input::SetAxis("Vertical", 0);
  Input::SetAxis("Horizontal", 0);
  Frames(1, DT);
  EXPECT_EQ(up->GetComponent<engine::Image>()->color, rest);
  EXPECT_EQ(up->transform().LocalScale().x, 1);

  // The toggle sets the shared invert flag.
  EXPECT_FALSE(w.invertToggle->IsOn());
  // Calls the click handler directly with an empty event, so no pointer position or layout is
  // involved.
  w.invertToggle->OnPointerClick({});
  EXPECT_TRUE(settings.invertVertical);
  Frames(1, DT);
  // The key was let go only two frames ago, so the ramped value has not yet sunk back to 0 and its
  // sign can still be read. Running more frames before this check could lose it.
  EXPECT_LT(manager->Vertical, 0) << "the held value, inverted";
}

}  // namespace
