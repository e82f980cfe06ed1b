#pragma once
// ProcessState: the engine's process-wide state and settings, put back in one place.
namespace engine {

/// Puts back what a fresh process starts with, so one run (or test) cannot leak into the next:
/// input (axes, keys, pointers, text, the text-input request), the user interface's selection,
/// presses and focus, development lines (off), the screen size (1280 x 720), the system language
/// override, the URL opener, the font (DejaVu Sans) and the assets folder (the default one). The
/// data folder, the preferences file, the log and the random generator are the caller's to set.
void ResetProcessState();

}  // namespace engine
