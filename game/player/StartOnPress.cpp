#include "game/player/StartOnPress.h"

#include "engine/input/InputNames.h"
#include "engine/input/Input.h"

namespace game {

void StartOnPress::OnFrame() {
  if (pressed_) return;
  // Enter arrives as the "Submit" button, as the south button does.
  if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetButtonDown(engine::button::SUBMIT)) {
    pressed_ = true;
    onPress.Invoke();
  }
}

}  // namespace game
