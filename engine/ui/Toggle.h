#pragma once
// Toggle: an on/off control with a change event.
#include "engine/core/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Flips on click or submit. onValueChanged is raised only when the state really changes.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// Shown while on (its component is enabled exactly when the toggle is on).
  Ref<Graphic> graphic;
  WiredEvent<bool> onValueChanged;  ///< raised with the new state after a change

  bool IsOn() const { return isOn_; }  ///< the state
  /// Sets the state; raises onValueChanged when it changed.
  void SetIsOn(bool on);
  /// Sets the state without raising the event.
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
