#pragma once
// Collectable: a pick-up of a level (a golden star). The first touch while the character lives
// collects it: the event is raised once and the pick-up goes. One the character has flown past
// goes too, once it is off the view, so no arrow points back at it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
  /// The one who collects it (content-set: the character's body); once it is this far past the
  /// pick-up along x, world units, the pick-up is left behind.
  engine::Ref<engine::GameObject> collector;
  float passedBy = 1.5f;
  /// How far off the view, in viewport sizes, a pick-up left behind goes.
  float offView = 0.05f;

  void OnTriggerEnter(engine::Collider& other) override;
  /// Whether it is left behind: the collector is past it, or it is off the left of the view.
  bool LeftBehind() const;
  /// Goes once it is left behind and off the main camera's view.
  void OnFrame() override;
};

}  // namespace game
