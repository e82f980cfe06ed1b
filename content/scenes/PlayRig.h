#pragma once
// The play rig: what every play scene starts with. The persistent boot objects, the on-screen
// controls, the character, the main camera on it, and the end of the run wired in one place: a
// hurt body part (or anything handed endRun) sets the is-dead flag and raises PlayerDied, on which
// the camera shakes and the scene starts over.
#include <functional>

#include "content/character/Character.h"
#include "engine/render/Camera.h"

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
  float cameraSize = 7;                  ///< Follow: half the view's height at rest, world units
  float groundY = 0;                     ///< KeepInView: the top of the flat ground
  float restartDelay = 2;                ///< seconds from the death to the fresh start
  bool restartAfterDeath = true;         ///< false: the scene's mode ends the run (its result screen)
  bool controlSettings = false;          ///< adds the scheme button, its picture and the invert toggle
  CharacterDef character{};              ///< the character's build
};

/// What the scene gets back to build the rest on.
struct PlayRig {
  Character character;
  game::ControlsManager* controls = nullptr;
  engine::Camera* camera = nullptr;
  /// Ends the run, as a hurt body part does; wire limit areas and other deadly things to it.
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
