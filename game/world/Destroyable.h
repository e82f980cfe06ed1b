#pragma once
// Destroyable: lets a content-wired event remove its object.
#include "engine/core/Component.h"

namespace game {

class Destroyable : public engine::Component {
 public:
  /// Destroys the component's object (at the end of the frame). Content-wired.
  void Destroy();
};

}  // namespace game
