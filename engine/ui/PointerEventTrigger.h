#pragma once
// PointerEventTrigger: pointer down and up on an element as events content can wire.
#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

/// Raises its events when a pointer goes down on its element and when that pointer comes up.
class PointerEventTrigger : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  WiredEvent<const PointerEventData&> onPointerDown;  ///< a pointer went down on the element
  WiredEvent<const PointerEventData&> onPointerUp;    ///< that pointer came up, wherever it is
  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
};

}  // namespace engine
