#pragma once
// ControlsManager: turns the chosen on-screen control scheme into the two numbers the player
// controller reads each frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/data/ControlTypeControllerSO.h"

namespace game {

class ButtonsControl;

class ControlsManager : public engine::Component {
 public:
  /// The left joystick (content-set).
  engine::Ref<engine::VirtualJoystick> joystickL;
  /// The right joystick (content-set).
  engine::Ref<engine::VirtualJoystick> joystickR;
  /// The two-button scheme (content-set).
  engine::Ref<ButtonsControl> buttonsControl;
  /// The shared control settings (content-set).
  engine::Ref<ControlTypeControllerSO> InputController;
  /// Output, -1..1: walking direction on the ground.
  float Horizontal = 0;
  /// Output, -1..1: stretches (+) or shortens (-) the body springs in flight.
  float Vertical = 0;

  /// Shows the control of the chosen scheme and hides the other two.
  void UpdateControlType();
  /// Advances the shared scheme to the next one and shows it (bound to a button).
  void ChangeControlType();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
