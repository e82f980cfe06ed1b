#pragma once
// PressableButton: a screen button that reports whether it is held down.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class PressableButton : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
 public:
  /// True from pointer down until pointer up.
  bool isPressed = false;

  void OnPointerDown(const engine::PointerEventData& /*e*/) override { isPressed = true; }
  void OnPointerUp(const engine::PointerEventData& /*e*/) override { isPressed = false; }
};

}  // namespace game
