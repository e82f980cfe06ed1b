#pragma once
// Pointer handlers: what a component implements to hear pointers on the user interface.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// One pointer's state as the event system hands it to handlers. Positions are screen pixels.
struct PointerEventData {
  int pointerId = 0;            ///< 0 for the mouse, 1... for touches
  Vec2 position;                ///< where the pointer is now
  Vec2 pressPosition;           ///< where it went down
  Vec2 delta;                   ///< movement since the last event of this pointer
  GameObject* pointerPress = nullptr;  ///< the object that took the press, if any
};

/// The pointer went down on this element (or one below it).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
/// The pointer that went down here came up (wherever it is now).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// The pointer went down and came up on this element.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
/// The pointer that went down here moved.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
/// The mouse came over / left this element.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};

}  // namespace engine
