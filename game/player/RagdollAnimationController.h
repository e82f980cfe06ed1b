#pragma once
// RagdollAnimationController: the switch from the animated character to the winged ragdoll, made
// by the jump animation at the top of the jump.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

namespace game {

class RagdollAnimationController : public engine::Component {
 public:
  /// Operation the jump animation calls for the switch.
  static constexpr const char* ENABLE_RAGDOLL_OPERATION = "EnableRagdoll";

  /// The root's animator, found on start.
  engine::Ref<engine::Animator> animator;
  /// The root's rigid body, found on start.
  engine::Ref<engine::RigidBody> rb;
  /// The body parts handed to physics by the switch, in order (content-set).
  std::vector<engine::Ref<engine::GameObject>> bodyParts;
  /// The wing objects switched on by the switch (content-set).
  std::vector<engine::Ref<engine::GameObject>> wings;
  /// Every active hinge joint below the root, collected on creation (kept for inspection).
  std::vector<engine::Ref<engine::HingeJoint>> joints;
  /// Every active rigid body below the root, collected on creation (kept for inspection).
  std::vector<engine::Ref<engine::RigidBody>> rbs;

  void OnCreate() override;
  void OnStart() override;

 private:
  /// The switch; called by name ("EnableRagdoll") from the jump animation only, after the push.
  void EnableRagdoll();
};

}  // namespace game
