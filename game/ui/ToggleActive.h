#pragma once
// ToggleActive: shows or hides an object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ToggleActive : public engine::Component {
 public:
  /// The object to show or hide (content-set).
  engine::Ref<engine::GameObject> objectToToggle;

  /// Activates the object when it is not active in the hierarchy, else deactivates it. Under an
  /// inactive parent this switches the object's own flag on, and it stays hidden with its parent.
  void Toggle();
};

}  // namespace game
