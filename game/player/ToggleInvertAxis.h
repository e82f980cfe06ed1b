#pragma once
// ToggleInvertAxis: shows the invert-vertical setting on the settings toggle when it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/data/ControlTypeControllerSO.h"

namespace game {

class ToggleInvertAxis : public engine::Component {
 public:
  /// The shared control settings (content-set).
  engine::Ref<ControlTypeControllerSO> controlTypeController;
  /// The toggle on this object, found on start.
  engine::Ref<engine::Toggle> toggle;

  /// Sets the toggle to the stored flag (its change event fires if that changes it).
  void OnStart() override;
};

}  // namespace game
