#pragma once
// Collectable: a pick-up of a level (a golden star). The first touch while the character lives
// collects it: the event is raised once and the pick-up goes. One the character has flown past
// goes too, once it is off the left of the view, so nothing points back at it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/BoolVariable.h"

namespace game {

class Collectable : public engine::Component {
 public:
  /// The shared is-dead flag: nothing is collected after the character died (content-set, optional).
  engine::Ref<BoolVariable> IsDeadVariable;
  /// Raised when collected (content-wired: the count, the sound).
  engine::WiredEvent<> OnCollected;
  /// It was collected; stays so for the rest of the scene.
  bool collided = false;
  /// How far past the left edge of the view, in viewport widths, a pick-up left behind goes.
  float behindView = 0.05f;

  void OnTriggerEnter(engine::Collider& other) override;
  /// Goes once it is behind the main camera's view.
  void OnFrame() override;
};

}  // namespace game
