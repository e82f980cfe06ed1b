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
/// it. While an input field has focus, keys go to it. While the input is blocked (an advert covers
/// the screen) the selection does not move; the selected control can still be submitted.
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
  /// Keys and the controller move the selection only among the controls under `root` (the screen
  /// in front), or among all of them when null, and submit only a selected control under it (or
  /// the blocking overlay's). Pointers reach whatever they hit either way.
  static void SetNavigationScope(GameObject* root);
  /// The input field that takes typed text, or nullptr.
  static InputField* Focused();
  /// Whether this frame's keys went to a text field: one had the focus when the frame's input was
  /// handled (Escape or Enter may have ended it since). Other readers of keys leave them alone.
  static bool KeysWentToField();
  /// Forgets presses, hovers, selection and focus (tests, scene changes).
  static void Reset();

  /// Whether an overlay over the whole screen (an advert) holds the input: the menus beneath it
  /// read no keys, buttons or axes meanwhile. Pointers are its anyway, as it covers everything.
  static bool InputBlocked();
  /// Held by such an overlay while it shows; the input is blocked while any block lives.
  class InputBlock {
   public:
    InputBlock();
    ~InputBlock();
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
  };

 private:
  friend class InputField;
  friend class Selectable;
  /// InputField sets itself on focus and clears on blur.
  static void SetFocused(InputField* field);
  /// Drops every reference to a control going away.
  static void Forget(Selectable& selectable);
};

}  // namespace engine
