#pragma once
// Flights of the character's sandbox for the flight tests: each in a runtime of its own, as each
// run of the game has (a physics world's history, the order of its bodies and contacts, changes a
// glide a little by itself), with the input an input script would give: walk from 0.5 s, jump at
// 1 s, and from then on the vertical control as the caller says.
#include <functional>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/CharacterParts.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "game/player/PlayerController.h"
#include "game/player/RunLog.h"
#include "tests/support/EngineTest.h"

namespace flights {

using ControlType = game::ControlTypeControllerSO::ControlType;

/// What the body did in one frame of the flight.
struct Sample {
  double t = 0;        ///< game seconds from the run's start
  bool flying = false;
  float pathAngle = 0;  ///< degrees above the horizontal
  float speed = 0;      ///< world units per second
  float attitude = 0;   ///< the torso's rotation, degrees
  float elbow = 0;      ///< the front forearm against its upper arm, degrees
};

struct Flight {
  game::RunRecord run;         ///< as the recorder ended it
  std::vector<Sample> samples;  ///< one per frame
};

struct FlightDef {
  int fps = 60;
  ControlType scheme = ControlType::JoystickLeft;
  std::function<float(double t)> vertical;  ///< the vertical control at game time t; empty: none
  bool autopilot = false;                    ///< the feedback steerer flies instead
  double seconds = 30;                       ///< at most
};

/// Flies FlightTest once, in a fresh runtime, until the run ends.
inline Flight Fly(const FlightDef& def) {
  testsupport::TempDir data;
  engine::Log::SetStderr(false);
  engine::ResetProcessState();
  engine::Files::SetDataFolder(data.Path());
  engine::Prefs::Open(data.Path() / "prefs.json");
  content::Catalogue& assets = content::Assets();
  assets.autopilot.SetValue(def.autopilot);
  Flight out;
  {
    engine::Runtime runtime;
    content::RegisterScenes(runtime.engine().Scenes());
    const float dt = 1.0f / static_cast<float>(def.fps);
    runtime.engine().Scenes().LoadScene(content::FLIGHT_TEST_SCENE);
    runtime.Frame(dt);
    assets.controlSettings.CurrentControlType = def.scheme;  // after the save's settings are loaded
    runtime.engine().Scenes().LoadScene(content::FLIGHT_TEST_SCENE);
    runtime.Frame(dt);      // the frame that loads it: its time is the first of the run
    assets.runLog.Clear();  // the run the load replaced
    engine::GameObject* root = runtime.engine().Scenes().Find(content::parts::ROOT);
    engine::GameObject* torso = content::parts::Find(*root, content::parts::TORSO);
    engine::GameObject* forearm = content::parts::Find(*root, content::parts::LOWER_ARM_FRONT);
    auto* player = root->GetComponent<game::PlayerController>();
    for (int frame = 2; frame < def.fps * def.seconds && assets.runLog.Runs().empty(); ++frame) {
      // The input of the frame that ends at t, as an input script plays it.
      const double t = static_cast<double>(frame) / def.fps;
      engine::Input::SetAxis("Horizontal", t >= 0.5 && t < 1.0 ? 1.0f : 0.0f);
      engine::Input::SetAxis("Jump", t >= 1.0 && t < 1.1 ? 1.0f : 0.0f);
      if (!def.autopilot) engine::Input::SetAxis("Vertical", def.vertical ? def.vertical(t) : 0.0f);
      runtime.Frame(dt);
      const engine::Vec2 v = torso->GetComponent<engine::RigidBody>()->Velocity();
      out.samples.push_back({t, player->currentPlayerStatus == game::PlayerController::PlayerStatus::Flying,
                             std::atan2(v.y, v.x) * engine::RAD2DEG, v.Length(), torso->transform().Rotation(),
                             forearm->transform().LocalRotation()});
    }
    if (!assets.runLog.Runs().empty()) out.run = assets.runLog.Runs()[0];
    runtime.engine().Scenes().UnloadAll();
  }
  assets.runLog.Clear();
  assets.autopilot.SetValue(false);
  assets.controlSettings.CurrentControlType = ControlType::JoystickLeft;
  engine::ResetProcessState();
  return out;
}

/// Up held for `period` seconds every other period from `from` on (with `startUp`, from `from`;
/// else one period later).
inline std::function<float(double)> Pulses(double period, bool startUp, double from = 2.0) {
  return [=](double t) {
    if (t < from) return 0.0f;
    const int n = static_cast<int>((t - from) / period);
    return (n % 2 == 0) == startUp ? 1.0f : 0.0f;
  };
}

}  // namespace flights
