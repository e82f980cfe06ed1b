#pragma once
// PlayerController: the character's state machine. It walks the character with the horizontal
// control, starts the jump on the "Jump" axis, damps the spin after the jump's push and, once the
// ragdoll flies, drives the body springs with the vertical control.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "game/data/BoolVariable.h"

namespace game {

class ControlsManager;

class PlayerController : public engine::Component {
 public:
  /// The character's states; they only move forward.
  enum class PlayerStatus {
    Walking = 0,      ///< on the ground, animated, moved by the horizontal control
    Jumping = 1,      ///< jump started, waiting for the jump animation's push
    Stabilizing = 2,  ///< pushed upward, spin being damped
    Flying = 3,       ///< ragdoll with wings; the vertical control drives the body springs
  };

  /// Animator parameters the controller sets: the walking speed (float, world units per second,
  /// signed) and the start of the jump (bool). The character's animator must have both.
  static constexpr const char* SPEED_PARAMETER = "speed";
  static constexpr const char* JUMP_PARAMETER = "jump";
  /// Operation the jump animation calls for the push.
  static constexpr const char* JUMP_IMPULSE_OPERATION = "JumpImpulse";

  /// Source of Horizontal and Vertical (content-set, required).
  engine::Ref<game::ControlsManager> ControlsManager;
  /// Shared is-flying flag (content-set, optional).
  engine::Ref<BoolVariable> isFlying;
  /// Walking speed at full horizontal deflection, world units per second.
  float speed = 3;
  /// Size of the off-centre force that tips the character when the jump starts, newtons.
  float firstTorque = 10;
  /// Size of the torque against the spin while stabilising, newton metres per 1/60 s: each
  /// physics step gets its share, never more than stops the spin.
  float stabilizeTorque = 1;
  /// Size of the jump's upward force, newtons, for one physics step (momentum impulse x step).
  float impulse = 100;
  /// The body springs the vertical control drives in flight (content-set).
  std::vector<engine::Ref<engine::SpringJoint>> springsToControl;
  /// Change of spring length per unit of vertical control, world units; not clamped.
  float springControlScale = 1;
  /// Each spring's length as found on start, in the order of springsToControl.
  std::vector<float> defaultSpringDistances;
  /// The current state.
  PlayerStatus currentPlayerStatus = PlayerStatus::Walking;
  /// The rigid body on this object, found on start.
  engine::Ref<engine::RigidBody> rb;
  /// The animator on this object, found on start.
  engine::Ref<engine::Animator> animator;

  /// Begins a jump: sets "jump", frees the body's rotation and tips it forward. Checks no state.
  void JumpStart();
  /// One frame of stabilising (called each frame while stabilising): frees the body's rotation. The
  /// torque against the spin acts in the physics steps.
  void Stabilize();
  /// Enters Flying and raises the is-flying flag (called by the ragdoll switch).
  void setFlying();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  /// While stabilising, the torque against the spin.
  void OnPhysicsStep() override;

 private:
  /// The jump's upward push; called by name ("JumpImpulse") from the jump animation only.
  void JumpImpulse();
};

}  // namespace game
