#include "content/scenes/PlayRig.h"

#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "content/character/Controls.h"
#include "content/scenes/BootObjects.h"
#include "content/world/MainCamera.h"
#include "game/data/GameEventListener.h"
#include "game/player/Autopilot.h"
#include "game/player/FlightRecorder.h"
#include "game/player/RestartAfterDeath.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/KeepInView.h"

namespace content {
namespace {

// The screen shape the rigs' views are framed for; other shapes fit around it.
constexpr float REFERENCE_ASPECT = 16.0f / 9;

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
  // The recorder is made with the character; the endings reach it through this reference.
  auto recorder = std::make_shared<engine::Ref<game::FlightRecorder>>();
  auto die = EndRunAction();
  rig.endRun = [recorder, die] {
    if (game::FlightRecorder* r = recorder->get()) r->LeftArea();
    die();
  };

  // --- controls and the character, whose hurt parts end the run ---
  rig.controls = &MakeControls(scene, assets.controlSettings);
  if (def.controlSettings) MakeControlSettings(*rig.controls, assets.controlSettings);
  CharacterWiring wiring;
  wiring.controls = rig.controls;
  wiring.isFlying = assets.isFlying;
  wiring.isDead = assets.isDead;
  wiring.onPlayerDied = [recorder, die] {
    if (game::FlightRecorder* r = recorder->get()) r->Crashed();
    die();
  };
  wiring.onFell = [recorder, die] {
    if (game::FlightRecorder* r = recorder->get()) r->Fell();
    die();
  };
  rig.character = MakeCharacter(scene, def.start, wiring, def.character);
  auto& record = rig.character.root->AddComponent<game::FlightRecorder>();
  record.player = rig.character.controller;
  record.body = rig.character.torso;
  record.log = assets.runLog;
  record.isDead = assets.isDead;
  *recorder = record;
  rig.recorder = &record;
  // The feedback steerer, engaged only for measured runs (--autopilot).
  auto& pilot = rig.character.root->AddComponent<game::Autopilot>();
  pilot.player = rig.character.controller;
  pilot.body = rig.character.root->GetComponent<engine::RigidBody>();
  pilot.engaged = assets.autopilot;
  MakeTapToJump(scene, rig.character);
  MakeFlightHint(scene, rig.character, *rig.controls);

  // --- the run starts over a while after the player died ---
  if (def.restartAfterDeath) {
    auto& director = scene.CreateObject("Director");
    auto& restart = director.AddComponent<game::RestartAfterDeath>();
    restart.scene = def.scene ? std::string(def.scene) : scene.Name();
    restart.delay = def.restartDelay;
    OnPlayerDied(director, restart, &game::RestartAfterDeath::PlayerDied);
  }
  // Leaving the playing area, for worlds open at a side (a ledge over nothing, ground that ends).
  auto& area = scene.CreateObject("PlayArea").AddComponent<game::PlayAreaBounds>();
  area.target = rig.character.torso;
  area.min = def.start + def.areaMin;
  area.max = def.start + def.areaMax;
  area.OnLeft.Wire(rig.endRun);

  // --- the camera on the body ---
  engine::GameObject& body = *rig.character.torso;
  rig.camera =
      &MakeMainCamera(scene, {.position = body.transform().Position().xy() + def.cameraOffset, .size = def.cameraSize});
  engine::GameObject& camObj = rig.camera->gameObject();
  if (def.camera == CameraRig::Follow) {
    auto& follow = camObj.AddComponent<game::CameraFollow>();  // before the shake: it keeps the shake's offsets
    follow.objectToFollow = body;
    follow.referenceAspect = REFERENCE_ASPECT;
    follow.velocityZoomRatio = def.zoomWithSpeed;
    auto& shake = camObj.AddComponent<game::CameraShake>();
    OnPlayerDied(camObj, shake, &game::CameraShake::Shake);
  } else {
    auto& keep = camObj.AddComponent<game::KeepInView>();
    keep.target = body;
    keep.groundY = def.groundY;
    keep.referenceAspect = REFERENCE_ASPECT;
  }
  return rig;
}

}  // namespace content
