#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/player/ControlsManager.h"
#include "game/player/FrameShare.h"

namespace game {

void PlayerController::OnCreate() {
  // The jump clip's event reaches the push by name; nothing else can call it.
  RegisterOperation(JUMP_IMPULSE_OPERATION, [this] { JumpImpulse(); });
}

void PlayerController::OnStart() {
  defaultSpringDistances.assign(springsToControl.size(), 0.0f);
  rb = GetComponent<engine::RigidBody>();
  animator = GetComponent<engine::Animator>();
  for (std::size_t i = 0; i < springsToControl.size(); ++i) defaultSpringDistances[i] = springsToControl[i]->Distance();
  if (isFlying) isFlying->SetValue(false);
}

void PlayerController::OnFrame() {
  switch (currentPlayerStatus) {
    case PlayerStatus::Walking: {
      if (engine::Input::GetAxis("Jump") > 0) JumpStart();
      // The rest of the walking step still runs in the frame the jump starts.
      rb->SetVelocity({speed * ControlsManager->Horizontal, rb->Velocity().y});
      animator->SetFloat(SPEED_PARAMETER, rb->Velocity().x);
      break;
    }
    case PlayerStatus::Jumping:
      break;
    case PlayerStatus::Stabilizing:
      Stabilize();
      break;
    case PlayerStatus::Flying: {
      const float v = ControlsManager->Vertical;
      for (std::size_t i = 0; i < springsToControl.size(); ++i)
        springsToControl[i]->SetDistance(defaultSpringDistances[i] + springControlScale * v);
      break;
    }
  }
}

void PlayerController::JumpStart() {
  animator->SetBool(JUMP_PARAMETER, true);
  currentPlayerStatus = PlayerStatus::Jumping;
  rb->SetConstraints(engine::RigidBodyConstraints::None);
  // Off the centre, one unit above the object: it pushes along the right and starts the tip.
  const engine::Vec3 p = transform().Position();
  rb->AddForceAtPosition(transform().Right() * firstTorque, {p.x + 0, p.y + 1});
}

void PlayerController::JumpImpulse() {
  currentPlayerStatus = PlayerStatus::Stabilizing;
  // A force for one step, not an impulse: the momentum it gives is impulse x the step length.
  rb->AddForce(transform().Up() * impulse);
}

void PlayerController::Stabilize() {
  // The damping torque itself acts in the physics steps (OnPhysicsStep): added here, once a frame,
  // the torques of the frames between two steps would add up to more or less as frames fall
  // between them, and the spin at the ragdoll switch would depend on the frame rate.
  rb->SetConstraints(engine::RigidBodyConstraints::None);
}

void PlayerController::OnPhysicsStep() {
  if (currentPlayerStatus != PlayerStatus::Stabilizing || !rb) return;
  // stabilizeTorque per 1/60 s, against the spin, and never more than stops it in this step (more
  // would turn it the other way).
  const float step = engine::Time::FixedDeltaTime();
  const float stopping = std::fabs(rb->AngularVelocity() * engine::DEG2RAD) * rb->Inertia() / step;
  const float torque = std::min(stabilizeTorque * step / REFERENCE_FRAME, stopping);
  if (rb->AngularVelocity() > 0) rb->AddTorque(-torque);
  if (rb->AngularVelocity() < 0) rb->AddTorque(torque);
}

void PlayerController::setFlying() {
  currentPlayerStatus = PlayerStatus::Flying;
  if (isFlying) isFlying->SetValue(true);
}

}  // namespace game
