#pragma once
// The names of the input axes and buttons that more than one layer uses: the devices and the
// input script write them, the user interface and the game read them.
namespace engine {

namespace axis {
/// Left (-1) to right (1).
inline constexpr const char* HORIZONTAL = "Horizontal";
/// Down (-1) to up (1).
inline constexpr const char* VERTICAL = "Vertical";
/// Released (0) to held (1).
inline constexpr const char* JUMP = "Jump";
}  // namespace axis

namespace button {
/// Confirms the selected control (the user interface acts on it).
inline constexpr const char* SUBMIT = "Submit";
/// Backs out (a menu's back, a phone's back key).
inline constexpr const char* CANCEL = "Cancel";
/// The jump, as a press.
inline constexpr const char* JUMP = "Jump";
/// Opens or closes a play scene's pause menu.
inline constexpr const char* PAUSE = "Pause";
/// Move the user interface's selection.
inline constexpr const char* NAVIGATE_UP = "NavigateUp";
inline constexpr const char* NAVIGATE_DOWN = "NavigateDown";
inline constexpr const char* NAVIGATE_LEFT = "NavigateLeft";
inline constexpr const char* NAVIGATE_RIGHT = "NavigateRight";
}  // namespace button

}  // namespace engine
