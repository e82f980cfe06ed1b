#pragma once
// GamePause: pauses a play scene. Opening the pause menu stops the game clock (physics, timers,
// the character's animation), switches off what must not act meanwhile (the character's
// controller reads the jump and the stick every frame) and shows the menu's panel; closing it puts
// everything back. P and a controller's start button toggle it; content wires the rest (an
// on-screen button, going back, the panel's Resume) to Toggle or Resume.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/ui/PauseMenuScript.h"

namespace game {

class GamePause : public engine::Component {
 public:
  /// The pause menu: its Toggle plays the panel's animation, its mainPanel is the panel shown
  /// while paused (content-set).
  engine::Ref<PauseMenuScript> menu;
  /// Components switched off while paused and back on after (those that were on) (content-set).
  std::vector<engine::Ref<engine::Component>> frozen;
  /// Raised after the game paused / before it goes on (content-wired: the music, ...).
  engine::WiredEvent<> OnPaused;
  engine::WiredEvent<> OnResumed;
  /// Whether the game may pause now; content clears it when the run is over. Resuming always works.
  bool allowed = true;

  /// Whether the game is paused.
  bool IsPaused() const { return paused_; }
  /// Pauses, or resumes when paused; at most once a frame, so two ways of pressing it in one
  /// frame (a button that is also a key) do not cancel out.
  void Toggle();
  /// Pauses (when allowed and not yet paused).
  void Pause();
  /// Resumes (when paused).
  void Resume();
  /// No more pausing from now on (content-wired to the end of the run).
  void Forbid() { allowed = false; }

  /// P and the start button ("Pause"), unless a text field takes the keys.
  void OnFrame() override;
  /// A scene left while paused leaves the clock running.
  void OnDisable() override;

 private:
  bool paused_ = false;
  float scaleBefore_ = 1;
  std::uint64_t toggledFrame_ = ~0ull;
  std::vector<engine::Ref<engine::Component>> switchedOff_;
};

}  // namespace game
