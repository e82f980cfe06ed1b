#pragma once
// SdlInputDevice: SDL's events into Input: keys (a phone's back key is Escape), game controllers,
// mouse and touch pointers (screen pixels, origin bottom left), typed text and the application's
// life events. What keys and controller buttons mean for the named axes and buttons comes from an
// InputBindings table. Needs SDL's video (a window) for keyboard, mouse and touch; windowed runs only.
#include <memory>

#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"

namespace engine {

class SdlInputDevice : public InputDevice {
 public:
  /// Starts SDL's event and game controller systems (the window is opened elsewhere); `bindings`
  /// say which axes and buttons keys and controllers drive.
  explicit SdlInputDevice(InputBindings bindings);
  ~SdlInputDevice() override;
  SdlInputDevice(const SdlInputDevice&) = delete;
  SdlInputDevice& operator=(const SdlInputDevice&) = delete;

  /// Drains SDL's event queue into Input.
  void Poll() override;
  void ForgetHeld() override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
