#pragma once
// The character prefab: a walking body that turns into a winged ragdoll at the top of its jump;
// the balloon prefab; and the on-screen controls. Scenes hand the character what it needs from
// them (CharacterWiring) and get back the objects they follow (Character).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"

namespace content {

/// Plain values the character is built from. Lengths in world units, masses in kilograms,
/// angles in degrees (counter-clockwise; the character faces +x).
struct CharacterDef {
  // --- controller ---
  float walkSpeed = 3;           ///< world units per second at full horizontal control
  float firstTorque = 6;         ///< tipping force when the jump starts, newtons
  float stabilizeTorque = 1;     ///< torque against the spin per frame while stabilising
  float impulse = 100;           ///< the jump's upward force for one step, newtons
  float springControlScale = 0.07f;  ///< change of the control spring's length per unit of vertical control

  // --- the walking body (root) ---
  float rootMass = 0.12f;        ///< sets the jump's speed: impulse x step / rootMass
  engine::Vec2 rootSize{0.5f, 1.75f};  ///< the walking capsule, feet to head
  float rootFriction = 0.4f;     ///< of the walking capsule on the ground

  // --- body parts: masses ---
  float torsoMass = 0.7f;
  float headMass = 0.6f;         ///< a heavy head keeps the nose down: a slow glide is stable
  float upperArmMass = 0.15f;
  float lowerArmMass = 0.12f;
  float thighMass = 0.12f;
  float shinMass = 0.08f;

  // --- body parts: sizes (the torso's origin is the hip, where the legs hang) ---
  float torsoLength = 0.62f;     ///< hip to neck
  float torsoWidth = 0.34f;
  float headRadius = 0.19f;
  float upperArmLength = 0.32f;  ///< shoulder to elbow
  float lowerArmLength = 0.30f;  ///< elbow to hand
  float armWidth = 0.12f;
  float thighLength = 0.44f;     ///< hip to knee
  float shinLength = 0.44f;      ///< knee to foot
  float legWidth = 0.16f;
  float partFriction = 0.6f;     ///< of the ragdoll's parts

  // --- springs that hold the ragdoll in its flight pose ---
  float springFrequency = 10;    ///< hertz
  float springDamping = 0.5f;    ///< damping ratio, 0..1
  float springLever = 1.0f;      ///< each spring pulls on a lever this long, square to its part at the joint:
                                 ///< longer is stiffer against the air, and a change of length turns the
                                 ///< joint by about length / lever radians

  // --- the flight pose the springs hold: each part's angle against its parent (0 = standing) ---
  float flightShoulder = -100;   ///< near (front) upper arm against the torso (0 hangs, -90 points out of the back)
  float flightShoulderBack = -40;  ///< far (back) upper arm: the two arms spread the wings fore and aft
  float flightElbow = 10;        ///< lower arm against the upper arm
  float flightNeck = 0;          ///< head against the torso
  float flightHip = -20;         ///< thigh against the torso (negative trails the legs back)
  float flightKnee = 0;          ///< shin against the thigh

  // --- wings (one on each lower arm) ---
  engine::Vec2 wingSize{1.3f, 0.42f};  ///< chord and sprite height; the chord's extent is the lift area
  float wingMass = 0.15f;
  float wingAngle = 95;          ///< the front wing's chord against the torso in the flight pose
  float wingDecalage = 9;        ///< the back wing sits this much flatter than the front one: the pair trims
                                 ///< with the body's weight ahead of the middle of the wings, which is stable
  float wingGrip = 0.7f;         ///< where the hand holds the wing, 0 (trailing) .. 1 (leading edge)
  float wingDragCoef = 0.01f;
  float wingLiftScale = 2.0f;

  // --- jump animation ---
  float impulseTime = 0.16f;     ///< seconds after the jump starts: the push (JumpImpulse)
  float ragdollTime = 1.0f;      ///< seconds after the jump starts: the ragdoll switch (EnableRagdoll)

  int layer = 8;  ///< physics layer of every part (parts of one character never meet: they share a collision group)
};

/// What the scene hands the character.
struct CharacterWiring {
  engine::Ref<game::ControlsManager> controls;  ///< required: source of Horizontal and Vertical
  engine::Ref<game::BoolVariable> isFlying;     ///< optional: set by the controller
  engine::Ref<game::BoolVariable> isDead;       ///< optional: without it no part raises OnPlayerDied
  std::function<void()> onPlayerDied;           ///< wired to every hurting part's OnPlayerDied
  std::function<void()> onFell;                 ///< wired to the walk off an edge (FallDetector.OnFell)
};

/// What the scene gets back.
struct Character {
  engine::GameObject* root = nullptr;   ///< PlayerController, RigidBody, Animator, RagdollAnimationController
  engine::GameObject* torso = nullptr;  ///< the body part a camera should follow in flight
  game::PlayerController* controller = nullptr;
};

/// Builds the character standing with its feet at `position` (creation hooks run when the
/// scene's load or the caller's instantiation ends, or at once outside both).
Character MakeCharacter(engine::Scene& scene, engine::Vec2 position, const CharacterWiring& wiring,
                        const CharacterDef& def = {});

/// A balloon (a trigger) centred at `position` that pops once when touched while `isDead` is false.
engine::GameObject& MakeBalloon(engine::Scene& scene, engine::Vec2 position, engine::Ref<game::BoolVariable> isDead);

/// The on-screen controls on a canvas of their own: the left and right joysticks and the two
/// hold buttons, with the ControlsManager that reads the scheme chosen in `settings`.
game::ControlsManager& MakeControls(engine::Scene& scene, game::ControlTypeControllerSO& settings);

/// Tap (or click) to jump: a press anywhere behind the other controls starts the jump while the
/// character walks, with a hint until then.
void MakeTapToJump(engine::Scene& scene, const Character& character);

/// The steering hint ("Up / Down: shape your wings"): shown in flight until the player first moves
/// the vertical control of `controls`, then not again this session.
void MakeFlightHint(engine::Scene& scene, const Character& character, game::ControlsManager& controls);

}  // namespace content
