#pragma once
// FallDetector: a walk off an edge ends the run. While the character walks, it remembers the
// height where the ground was last under its feet; once it has dropped more than `height` below
// that, it has fallen, and the event is raised once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/player/PlayerController.h"

namespace game {

class FallDetector : public engine::Component {
 public:
  /// The controller whose walking is watched; it sits on the same object (content-set).
  engine::Ref<PlayerController> player;
  /// How far below the last footing a walk becomes a fall, world units.
  float height = 3;
  /// From the object's position down to its soles, world units.
  float feet = 1;
  /// How far under the soles the ground still counts as under the feet, world units.
  float reach = 0.35f;
  /// The layers that are ground (bit i = layer i).
  std::uint32_t groundMask = 0xFFFFFFFFu;
  /// Raised when the walk has become a fall (content-wired: the end of the run).
  engine::WiredEvent<> OnFell;
  /// It fell; stays so for the rest of the scene.
  bool fell = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  float footing_ = 0;
};

}  // namespace game
