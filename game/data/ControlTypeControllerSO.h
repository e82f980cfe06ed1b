#pragma once
// ControlTypeControllerSO: the chosen control scheme and the invert-vertical flag.
#include <cstdint>

#include "engine/core/DataAsset.h"

namespace game {

class ControlTypeControllerSO : public engine::DataAsset {
 public:
  enum class ControlType : std::int32_t {
    JoystickLeft = 0,   ///< the left virtual joystick
    JoystickRight = 1,  ///< the right virtual joystick
    Buttons = 2,        ///< two hold-down buttons
    Max = 3,            ///< count of schemes; never selected
  };

  using DataAsset::DataAsset;

  ControlType CurrentControlType = ControlType::JoystickLeft;
  bool invertVertical = false;

  /// Advances to the next scheme (JoystickLeft -> JoystickRight -> Buttons -> JoystickLeft).
  ControlType ChangeControlType() {
    std::int32_t n = static_cast<std::int32_t>(CurrentControlType) + 1;
    CurrentControlType = n > 2 ? ControlType::JoystickLeft : static_cast<ControlType>(n);
    return CurrentControlType;
  }
  /// Sets invertVertical (the settings toggle).
  void ToggleInvertVertical(bool value) { invertVertical = value; }
};

}  // namespace game
