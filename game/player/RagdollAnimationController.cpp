/*
 * Gathers the joints and bodies on creation, then waits for the named operation that hands the
 * character over to physics. That operation uses the animator and root body found in OnStart
 * without checking them, so it must not run earlier.
 */
#include "game/player/RagdollAnimationController.h"

#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"

namespace game {

void RagdollAnimationController::OnCreate() {
  for (engine::HingeJoint* j : gameObject().GetComponentsInChildren<engine::HingeJoint>()) joints.emplace_back(j);
  for (engine::RigidBody* r : gameObject().GetComponentsInChildren<engine::RigidBody>()) rbs.emplace_back(r);
  RegisterOperation(ENABLE_RAGDOLL_OPERATION, [this] { EnableRagdoll(); });
}

void RagdollAnimationController::OnStart() {
  animator = GetComponent<engine::Animator>();
  rb = GetComponent<engine::RigidBody>();
}

void RagdollAnimationController::EnableRagdoll() {
  // The animator goes off before the parts turn dynamic, so the two don't compete for their poses.
  animator->SetEnabled(false);
  if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
  // Every part leaves with the root's velocity, so the flight starts without a jolt.
  for (const auto& ref : bodyParts) {
    engine::GameObject* part = ref.get();
    if (!part) continue;
    if (auto* body = part->GetComponent<engine::RigidBody>()) {
      body->SetKinematic(false);
      body->SetVelocity(rb->Velocity());
    }
    if (auto* collider = part->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  }
  for (const auto& wing : wings)
    if (wing) wing->SetActive(true);
  // Comes last: Flying ends the spin damping and lets the vertical control drive the springs, by
  // which time parts and wings are active.
  GetComponent<PlayerController>()->setFlying();
}

}  // namespace game
