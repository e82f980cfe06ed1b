/*
 * Maps the scheme in the shared settings to one of three sprites. The image is looked up on start,
 * so UpdateText can be called from elsewhere only after that.
 */
#include "game/player/ShowControlTypeImage.h"

#include "engine/core/GameObject.h"

namespace game {

void ShowControlTypeImage::UpdateText() {
  using ControlType = ControlTypeControllerSO::ControlType;
  switch (InputController->CurrentControlType) {
    case ControlType::JoystickLeft: Image->sprite = spriteJoystickL; break;
    case ControlType::JoystickRight: Image->sprite = spriteJoystickR; break;
    case ControlType::Buttons: Image->sprite = spriteButtons; break;
    case ControlType::Max: break;
  }
}

void ShowControlTypeImage::OnStart() {
  Image = GetComponent<engine::Image>();
  UpdateText();
}

}  // namespace game
