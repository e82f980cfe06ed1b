#pragma once
// Button: a control that raises a click event.
#include "engine/core/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Clicked when a pointer goes down and comes up on it, or when submitted while selected; only
/// while interactable. Assigning a whole WiredEvent to onClick replaces what the click does.
class Button : public Selectable, public PointerClickHandler {
 public:
  WiredEvent<> onClick;  ///< raised on each click
  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;
};

}  // namespace engine
