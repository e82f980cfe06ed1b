#pragma once
// Input: named axes, keys, pointers (mouse and touch), typed text and application events, as the
// game and the UI read them. Devices (keyboard, controllers, touch, input scripts) write here;
// headless tests write directly.
//
// No press is shorter than a frame: a key pressed and released before a frame reads held (and
// down) in that frame and up in the next, and a pointer's up that follows its down in the same
// frame is handed to the next frame. A scene load forgets what was held: keys and pointers held
// when it happens stay silent until they are released and pressed again.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Notification.h"

namespace engine {

/// Keys the game and the UI care about.
enum class Key {
  Unknown, Left, Right, Up, Down, A, D, W, S, Space, Enter, Escape, Tab, Backspace, Delete, Home, End,
  F3, F11, F12, Shift, P,
};

enum class PointerPhase { Down, Move, Up, Cancel };

/// One pointer change. Positions are screen pixels, origin bottom left, y up.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;  ///< 0 for the mouse; touch fingers count from 1
  Vec2 position;
};

/// Application life events the platform reports.
enum class AppEvent { QuitRequested, Minimised, Restored, EnteredBackground, EnteredForeground, Resized };

class Input {
 public:
  /// A named axis (InputNames.h: "Horizontal" and "Vertical" -1..1, "Jump" 0..1). Unknown names read 0.
  static float GetAxis(const std::string& name);
  /// Sets a named axis (devices, input scripts, tests). Clamped to -1..1.
  static void SetAxis(const std::string& name, float value);
  /// A named button went down this frame (InputNames.h: "Cancel", "Submit", "Jump" and the four
  /// "Navigate" buttons that move the UI's selection); the input bindings say what presses them.
  static bool GetButtonDown(const std::string& name);
  static void PressButton(const std::string& name);

  /// Key held now / went down this frame.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  /// A key went down or up. An up in the frame the key went down takes effect in the next frame.
  static void SetKey(Key key, bool down);

  /// Pointer changes of this frame, in order.
  static const std::vector<PointerEvent>& PointerEvents();
  /// Adds a pointer change to this frame. An up (or cancel) of a pointer that went down in this
  /// frame goes to the next frame, with whatever that pointer does after it.
  static void PushPointer(PointerEvent e);
  /// Pushes a move of pointer `pointerId`; replaces this frame's last event instead when that was
  /// a move of the same pointer (many moves in one frame: only the last position matters).
  static void MovePointer(int pointerId, Vec2 position);

  /// Text typed this frame (UTF-8).
  static const std::string& TypedText();
  static void PushText(const std::string& utf8);
  /// Asks the platform for text input (an on-screen keyboard where there is one). Devices read it.
  static void SetTextInputActive(bool active);
  static bool TextInputActive();

  /// Raised by the platform for application life events.
  static Notification<AppEvent>& AppEvents();

  /// Starts a new frame of input: clears this frame's pointers, downs and text, and carries out
  /// the ups handed on from the frame before. Axes and held keys stay.
  static void NewFrame();
  /// Forgets what is held and this frame's presses (a scene loaded): held keys read up until
  /// released and pressed again, and held pointers' later events are dropped up to their release.
  /// Axes stay; devices forget their own holds.
  static void ForgetHeld();
  /// Forgets everything (tests).
  static void Reset();
};

}  // namespace engine
