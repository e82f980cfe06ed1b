/*
 * Copies the chosen scheme's output into Horizontal and Vertical each frame, and keeps the other
 * schemes' objects inactive. The choice itself lives in the shared settings, so the object shown
 * follows it only when UpdateControlType runs: on start and after ChangeControlType.
 */
#include "game/player/ControlsManager.h"

#include "engine/core/GameObject.h"
#include "game/player/ButtonsControl.h"

namespace game {

using ControlType = ControlTypeControllerSO::ControlType;

void ControlsManager::UpdateControlType() {
  const ControlType t = InputController->CurrentControlType;
  joystickL->gameObject().SetActive(t == ControlType::JoystickLeft);
  joystickR->gameObject().SetActive(t == ControlType::JoystickRight);
  buttonsControl->gameObject().SetActive(t == ControlType::Buttons);
}

void ControlsManager::ChangeControlType() {
  InputController->ChangeControlType();
  UpdateControlType();
}

void ControlsManager::OnStart() { UpdateControlType(); }

void ControlsManager::OnFrame() {
  switch (InputController->CurrentControlType) {
    case ControlType::JoystickLeft:
      Horizontal = joystickL->Horizontal();
      Vertical = joystickL->Vertical();
      break;
    case ControlType::JoystickRight:
      Horizontal = joystickR->Horizontal();
      Vertical = joystickR->Vertical();
      break;
    case ControlType::Buttons:
      Horizontal = buttonsControl->Horizontal;
      Vertical = buttonsControl->Vertical;
      break;
    case ControlType::Max:
      break;
  }
  // Flipped on the copy: ButtonsControl ramps on from its own Vertical, which must keep its sign.
  if (InputController->invertVertical) Vertical = -Vertical;
}

}  // namespace game
