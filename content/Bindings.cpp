#include "content/Bindings.h"

#include "engine/input/InputNames.h"

namespace content {

engine::InputBindings Bindings() {
  using engine::Key;
  using engine::PadButton;
  namespace axis = engine::axis;
  namespace button = engine::button;
  engine::InputBindings b;
  b.keyAxes = {
      {Key::Right, axis::HORIZONTAL, 1}, {Key::D, axis::HORIZONTAL, 1}, {Key::Left, axis::HORIZONTAL, -1},
      {Key::A, axis::HORIZONTAL, -1},    {Key::Up, axis::VERTICAL, 1},  {Key::W, axis::VERTICAL, 1},
      {Key::Down, axis::VERTICAL, -1},   {Key::S, axis::VERTICAL, -1},  {Key::Space, axis::JUMP, 1},
  };
  // The d-pad steers like the stick (and wins over it while held) and also moves a menu's selection.
  b.buttonAxes = {
      {PadButton::DpadRight, axis::HORIZONTAL, 1}, {PadButton::DpadLeft, axis::HORIZONTAL, -1},
      {PadButton::DpadUp, axis::VERTICAL, 1},      {PadButton::DpadDown, axis::VERTICAL, -1},
      {PadButton::South, axis::JUMP, 1},
  };
  b.stickAxes = {{engine::PadAxis::LeftX, axis::HORIZONTAL}, {engine::PadAxis::LeftY, axis::VERTICAL}};
  b.keyPresses = {{Key::Escape, button::CANCEL}, {Key::Enter, button::SUBMIT}, {Key::Space, button::JUMP},
                  {Key::P, button::PAUSE}};
  // South confirms too: the user interface acts on it only while a control is selected.
  b.buttonPresses = {
      {PadButton::South, button::JUMP},
      {PadButton::South, button::SUBMIT},
      {PadButton::Back, button::CANCEL},
      {PadButton::East, button::CANCEL},
      {PadButton::Start, button::SUBMIT},
      {PadButton::Start, button::PAUSE},
      {PadButton::DpadLeft, button::NAVIGATE_LEFT},
      {PadButton::DpadRight, button::NAVIGATE_RIGHT},
      {PadButton::DpadUp, button::NAVIGATE_UP},
      {PadButton::DpadDown, button::NAVIGATE_DOWN},
  };
  b.stickDeadZone = 0.2f;
  return b;
}

}  // namespace content
