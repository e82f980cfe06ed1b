#pragma once
// BodyPartCollision: a body part that can be hurt. Its first hit slackens a set of the ragdoll's
// springs; any hit while the character is not yet dead plays its sound and raises OnPlayerDied.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/physics/SpringJoint.h"
#include "game/data/BoolVariable.h"

namespace game {

class BodyPartCollision : public engine::Component {
 public:
  /// Body parts whose spring joints go slack at the first hit (content-set).
  std::vector<engine::Ref<engine::GameObject>> bodyPartsToDisable;
  /// The shared is-dead flag (content-set, optional: without it nothing is raised).
  engine::Ref<BoolVariable> isDeadVariable;
  /// Raised when this part kills the character (content-wired: sets the is-dead flag, ends the run).
  engine::WiredEvent<> OnPlayerDied;
  /// The first spring joint on this object, if any, found on start.
  engine::Ref<engine::SpringJoint> spring;
  /// Every spring joint on the objects of bodyPartsToDisable, found on start.
  std::vector<engine::Ref<engine::SpringJoint>> springs;
  /// The hit sound on this object, if any, found on start.
  engine::Ref<engine::AudioSource> audioSrc;

  void OnStart() override;
  /// Any collider: which objects meet at all is the layer matrix's business.
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
