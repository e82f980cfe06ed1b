#pragma once
// InputDevice: a platform source of input events (keyboard, controllers, mouse, touch).

namespace engine {

/// Polled by InputSystem at the start of each frame; writes what it saw into Input.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  /// Reads the platform's pending events into Input.
  virtual void Poll() = 0;
  /// A scene loaded: what the device holds (controller buttons) reads released until it is let
  /// go and pressed again, and the axes it writes follow at once.
  virtual void ForgetHeld() {}
};

}  // namespace engine
