#pragma once
// Selectable: the base of controls (buttons, toggles, input fields): interactable state, colour
// tints per state, and keyboard/controller navigation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

/// Tints per state, multiplied into the target graphic.
struct ColorBlock {
  Color normal{1, 1, 1, 1};                   ///< resting
  Color highlighted{0.96f, 0.96f, 0.96f, 1};  ///< mouse over
  Color pressed{0.78f, 0.78f, 0.78f, 1};      ///< held down
  Color selected{0.9f, 0.95f, 1, 1};          ///< chosen by keyboard or controller
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};  ///< not interactable
};

/// A control. It reacts only while IsInteractable(): its own flag, every canvas group above it,
/// and its object active and the component enabled.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;  ///< the control's own flag
  ColorBlock colors;         ///< tints per state
  /// The graphic tinted by state; the Graphic on the same object when not set.
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;                 ///< reacts now (see the class comment)
  bool IsPressed() const { return pressed_; }  ///< a pointer holds it down
  bool IsHovered() const { return hovered_; }  ///< the mouse is over it
  /// Submitted by keyboard or controller while selected (Enter, the south button).
  virtual void OnSubmit() {}

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Every enabled selectable, in the order they were enabled.
  static const std::vector<Selectable*>& All();

 protected:
  /// Applies the state's tint to the target graphic.
  void UpdateTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
