#pragma once
// EventSystem: hands pointers, typed text and navigation keys to the user interface.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Selectable;
class InputField;

/// Once a frame (the first enabled canvas's OnFrame calls Process), pointer changes from Input
/// go to the element they hit, front to back: canvases in sorting order, elements in drawing
/// order, the last drawn on top. A branch whose canvas groups do not block raycasts lets pointers
/// through; a non-interactable branch still catches them but its controls do not react.
/// Keyboard and controller: Tab / Shift+Tab, the arrow keys (once something is selected) and the
/// "NavigateUp/Down/Left/Right" buttons move the selection; Enter or the "Submit" button submits
/// it. While an input field has focus, keys go to it.
class EventSystem {
 public:
  /// Handles this frame's input; later calls in the same frame do nothing.
  static void Process();
  /// The topmost object whose graphic catches `screenPoint`, or nullptr.
  static GameObject* Raycast(Vec2 screenPoint);
  /// Whether a pointer is over an element that catches it.
  static bool IsPointerOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

  /// The control chosen by keyboard or controller, or nullptr.
  static Selectable* Selected();
  static void SetSelected(Selectable* selectable);  ///< null clears the selection
  /// Moves the selection one step towards `direction` as an arrow key does; with nothing
  /// selected, selects the first control in reading order. For other sources of navigation
  /// (a stick, scripted input) that the event system does not read itself.
  static void MoveSelection(Vec2 direction);
  /// The input field that takes typed text, or nullptr.
  static InputField* Focused();
  /// Forgets presses, hovers, selection and focus (tests, scene changes).
  static void Reset();

 private:
  friend class InputField;
  friend class Selectable;
  /// InputField sets itself on focus and clears on blur.
  static void SetFocused(InputField* field);
  /// Drops every reference to a control going away.
  static void Forget(Selectable& selectable);
};

}  // namespace engine
