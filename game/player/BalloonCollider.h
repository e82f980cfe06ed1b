#pragma once
// BalloonCollider: a balloon that pops once when touched, unless the character is already dead.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/audio/AudioEvent.h"
#include "game/data/BoolVariable.h"

namespace game {

class BalloonCollider : public engine::Component {
 public:
  /// The bool the pop sets on the balloon's animator.
  static constexpr const char* POPPED_PARAMETER = "popped";

  /// The balloon's animation with a bool "popped" (content-set, optional).
  engine::Ref<engine::Animator> animator;
  /// The pop sound (content-set).
  engine::Ref<AudioEvent> audioEvent;
  /// The shared is-dead flag (content-set; without it the balloon cannot pop).
  engine::Ref<BoolVariable> IsDeadVariable;
  /// Raised when the balloon pops (content-wired).
  engine::WiredEvent<> CollisionEvent;
  /// The balloon has popped.
  bool collided = false;
  /// The audio source on this object, found on start.
  engine::Ref<engine::AudioSource> audioSource;

  /// Finds the source; warns "Assigned Parameters missing" without the is-dead flag or the sound.
  void OnStart() override;
  /// Pops on the first touch by anything while the character lives.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
