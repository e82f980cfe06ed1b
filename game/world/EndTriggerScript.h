#pragma once
// EndTriggerScript: the goal of a level; the first entry while the character is alive raises the
// event once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/BoolVariable.h"

namespace game {

class EndTriggerScript : public engine::Component {
 public:
  /// The shared is-dead flag (content-set; without it the goal never fires).
  engine::Ref<BoolVariable> IsDeadVariable;
  /// Raised on the first entry while alive (content-wired: finishing the level).
  engine::WiredEvent<> CollisionEvent;
  /// The goal has fired; it stays so for the rest of the scene.
  bool collided = false;

  /// Warns "IsDeadVariable not assigned" when the flag is missing.
  void OnStart() override;
  /// Logs "EndTrigger Collided!" and raises CollisionEvent, once and only while alive; an entry
  /// while dead leaves the trigger armed.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
