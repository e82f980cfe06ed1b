#pragma once
// The play rig: what every play scene starts with. The persistent boot objects, the on-screen
// controls, the character, the main camera on it, and the end of the run wired in one place: a
// hurt body part, a walk off an edge, leaving the playing area (or anything handed endRun) sets the
// is-dead flag and raises PlayerDied, on which
// the camera shakes and the scene starts over. A flight recorder on the character measures the
// run for the session's run log.
#include <functional>

#include "content/character/Character.h"
#include "engine/render/Camera.h"
#include "game/player/FlightRecorder.h"
#include "game/world/PlayAreaBounds.h"

namespace content {

/// How the rig's camera keeps the character in view.
enum class CameraRig {
  Follow,      ///< rigidly at its start offset from the body, wider with speed, shaking when the player dies
  KeepInView,  ///< eased, looking ahead and zooming out with height over flat ground
};

struct PlayRigDef {
  const char* scene = nullptr;           ///< the scene that starts over after a death; null: the one being built
  engine::Vec2 start{};                  ///< where the character's feet stand, world units
  CameraRig camera = CameraRig::Follow;  ///< how the camera keeps the character in view
  engine::Vec2 cameraOffset{};           ///< the camera's place from the body at the start, world units
  float cameraSize = 5.5f;               ///< Follow: half the view's height at rest, world units
  float zoomWithSpeed = 0.12f;           ///< Follow: extra half height per unit of speed (world units per second)
  float groundY = 0;                     ///< KeepInView: the top of the flat ground
  float restartDelay = 2;                ///< seconds from the death to the fresh start
  /// The playing area's corners from the start, world units: leaving it ends the run. Open sides
  /// are game::PlayAreaBounds::OPEN. Below, it ends a fall into nothing well under any ground.
  engine::Vec2 areaMin{-game::PlayAreaBounds::OPEN, -20};
  engine::Vec2 areaMax{game::PlayAreaBounds::OPEN, 100};
  bool restartAfterDeath = true;         ///< false: the scene's mode ends the run (its result screen)
  bool controlSettings = false;          ///< adds the scheme button, its picture and the invert toggle
  CharacterDef character{};              ///< the character's build
};

/// What the scene gets back to build the rest on.
struct PlayRig {
  Character character;
  game::ControlsManager* controls = nullptr;
  engine::Camera* camera = nullptr;
  /// Measures the run; a goal is wired to its ReachedGoal.
  game::FlightRecorder* recorder = nullptr;
  /// Ends the run as having left the playing area (a hurt body part ends it as a crash); wire
  /// limit areas and other deadly things to it.
  std::function<void()> endRun;
};

/// The end of a run by a death, as a hurt body part and a limit area cause it: while the character
/// is alive, sets the is-dead flag and raises PlayerDied; once it is dead, does nothing (a body
/// falling on into a limit area is not a second death).
std::function<void()> EndRunAction();

/// Builds the rig; call it first, before the scene's own objects (it makes the boot objects).
/// The run starts alive: the is-dead flag is cleared.
PlayRig MakePlayRig(engine::Scene& scene, const PlayRigDef& def);

}  // namespace content
