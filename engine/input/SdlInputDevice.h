#pragma once
// SdlInputDevice: SDL's events into Input: keyboard (arrows / WASD / Space, Escape and the phone's
// back key as "Cancel"), game controllers (left stick, d-pad, south button, back as "Cancel"),
// mouse and touch pointers (screen pixels, origin bottom left), typed text and the application's
// life events. Needs SDL's video (a window) for keyboard, mouse and touch; windowed runs only.
#include <memory>

#include "engine/input/InputDevice.h"

namespace engine {

class SdlInputDevice : public InputDevice {
 public:
  /// Starts SDL's event and game controller systems (the window is opened elsewhere).
  SdlInputDevice();
  ~SdlInputDevice() override;
  SdlInputDevice(const SdlInputDevice&) = delete;
  SdlInputDevice& operator=(const SdlInputDevice&) = delete;

  /// Drains SDL's event queue into Input.
  void Poll() override;

  /// Stick and trigger values below this count as rest (worn sticks drift).
  static constexpr float STICK_DEAD_ZONE = 0.2f;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
