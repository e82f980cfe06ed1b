#pragma once
// PlayAreaBounds: the edges of the playing area as a rectangle, for worlds that are open at a side
// (a ledge over nothing, ground that ends). Once the followed object is outside it, the event is
// raised once, as a limit area's is; sides left open are infinitely far.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace game {

class PlayAreaBounds : public engine::Component {
 public:
  static constexpr float OPEN = std::numeric_limits<float>::infinity();

  /// The object kept inside (content-set: the character's body).
  engine::Ref<engine::GameObject> target;
  /// The lower left and upper right corners, world units.
  engine::Vec2 min{-OPEN, -OPEN};
  engine::Vec2 max{OPEN, OPEN};
  /// Raised the first time the target is outside (content-wired: the end of the run).
  engine::WiredEvent<> OnLeft;
  /// The target has left; stays so for the rest of the scene.
  bool left = false;

  /// Whether `p` lies inside the rectangle (its edges count as inside).
  bool Contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

  void OnFrame() override;
};

}  // namespace game
