#pragma once
// InputSystem: fills Input at the start of each frame (device events, the input script) and
// clears its per-frame part at the end, so what tests push before a Frame is seen by that frame.
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"

namespace engine {

class Engine;
class InputDevice;

/// Create one beside the engine (it registers itself); destroy it before the engine. Headless runs
/// have no device; an input script still plays.
class InputSystem : public EngineSystem {
 public:
  /// Registers with `engine` as a system.
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The device polled each frame (not owned; null for none). It must outlive its use here.
  void SetDevice(InputDevice* device) { device_ = device; }
  /// Plays `script` against the game time from the next frame on.
  void SetScript(InputScript script) { script_ = std::move(script); }
  const std::optional<InputScript>& Script() const { return script_; }

  void BeginFrame(float dt) override;
  /// A press that began before a scene loaded does not act in it: Input and the device forget
  /// what is held.
  void ScenesLoaded() override;
  void EndFrame(float dt) override;

 private:
  Engine& engine_;
  InputDevice* device_ = nullptr;
  std::optional<InputScript> script_;
};

}  // namespace engine
