#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(*this); }

InputSystem::~InputSystem() { engine_.RemoveSystem(*this); }

void InputSystem::BeginFrame(float) {
  if (device_) device_->Poll();
  // The script comes after the device: a scripted run is not undone by a stray key.
  if (script_) script_->Play(engine_.GameTime());
}

void InputSystem::ScenesLoaded() {
  Input::ForgetHeld();
  if (device_) device_->ForgetHeld();
}

void InputSystem::EndFrame(float) { Input::NewFrame(); }

}  // namespace engine
