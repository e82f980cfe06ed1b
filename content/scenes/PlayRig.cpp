#include "content/scenes/PlayRig.h"

#include <string>

#include "content/Catalogue.h"
#include "content/character/Controls.h"
#include "content/scenes/BootObjects.h"
#include "content/world/MainCamera.h"
#include "game/data/GameEventListener.h"
#include "game/player/RestartAfterDeath.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/KeepInView.h"

namespace content {
namespace {

// A listener on `object` that calls `response` whenever PlayerDied is raised.
template <class T>
void OnPlayerDied(engine::GameObject& object, T& component, void (T::*response)()) {
  auto& listener = object.AddComponent<game::GameEventListener>();
  listener.Event = Assets().playerDied;
  listener.Response.Wire(engine::Ref<T>(component), response);
}

}  // namespace

std::function<void()> EndRunAction() {
  Catalogue& assets = Assets();
  return [isDead = engine::Ref<game::BoolVariable>(assets.isDead), died = engine::Ref<game::GameEvent>(assets.playerDied)] {
    if (isDead && isDead->Value()) return;
    if (isDead) isDead->SetValue(true);
    if (died) died->Raise();
  };
}

PlayRig MakePlayRig(engine::Scene& scene, const PlayRigDef& def) {
  MakeBootObjects(scene);
  Catalogue& assets = Assets();
  // The mode controller clears it too, but a level's own scene (and its controller) comes a few
  // frames after 2Gameplay: the run is alive from the first frame.
  assets.isDead.SetValue(false);

  PlayRig rig;
  rig.endRun = EndRunAction();

  // --- controls and the character, whose hurt parts end the run ---
  rig.controls = &MakeControls(scene, assets.controlSettings);
  if (def.controlSettings) MakeControlSettings(*rig.controls, assets.controlSettings);
  CharacterWiring wiring;
  wiring.controls = rig.controls;
  wiring.isFlying = assets.isFlying;
  wiring.isDead = assets.isDead;
  wiring.onPlayerDied = rig.endRun;
  rig.character = MakeCharacter(scene, def.start, wiring, def.character);
  MakeTapToJump(scene, rig.character);

  // --- the run starts over a while after the player died ---
  if (def.restartAfterDeath) {
    auto& director = scene.CreateObject("Director");
    auto& restart = director.AddComponent<game::RestartAfterDeath>();
    restart.scene = def.scene ? std::string(def.scene) : scene.Name();
    restart.delay = def.restartDelay;
    OnPlayerDied(director, restart, &game::RestartAfterDeath::PlayerDied);
  }

  // --- the camera on the body ---
  engine::GameObject& body = *rig.character.torso;
  rig.camera =
      &MakeMainCamera(scene, {.position = body.transform().Position().xy() + def.cameraOffset, .size = def.cameraSize});
  engine::GameObject& camObj = rig.camera->gameObject();
  if (def.camera == CameraRig::Follow) {
    camObj.AddComponent<game::CameraFollow>().objectToFollow = body;  // before the shake: it keeps the shake's offsets
    auto& shake = camObj.AddComponent<game::CameraShake>();
    OnPlayerDied(camObj, shake, &game::CameraShake::Shake);
  } else {
    auto& keep = camObj.AddComponent<game::KeepInView>();
    keep.target = body;
    keep.groundY = def.groundY;
  }
  return rig;
}

}  // namespace content
