#pragma once
// LimitArea: a trigger zone around the playing area; the first thing that enters it raises the
// event once.
#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace game {

class LimitArea : public engine::Component {
 public:
  /// Raised on the first entry (content-wired: the end of the run).
  engine::WiredEvent<> OnTriggered;
  /// The zone has fired; it stays so for the rest of the scene.
  bool collided = false;

  /// Logs "LimitArea Collided!" and raises OnTriggered, once.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
