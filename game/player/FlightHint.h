#pragma once
// FlightHint: tells a new player how to steer. Its hint shows once the character flies and goes
// for good the first time the player moves the vertical control; the shared flag keeps it gone
// for the rest of the session. Once the run is over it is out of the way of the result.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/BoolVariable.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"

namespace game {

class FlightHint : public engine::Component {
 public:
  engine::Ref<PlayerController> player;         ///< whose flight it waits for (content-set)
  engine::Ref<game::ControlsManager> controls;  ///< the vertical control watched (content-set)
  engine::Ref<engine::GameObject> hint;         ///< shown while it applies (content-set)
  /// Set once the player has steered; optional (without it each run shows the hint again).
  engine::Ref<BoolVariable> learnt;
  /// The run is over while this is set (content-set, optional): no hint then.
  engine::Ref<BoolVariable> isDead;
  /// How far the vertical control must move to count as a use, 0..1.
  float threshold = 0.3f;

  void OnStart() override;
  void OnFrame() override;

 private:
  bool done_ = false;
};

}  // namespace game
