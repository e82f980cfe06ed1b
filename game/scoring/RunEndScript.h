#pragma once
// RunEndScript: the one end of a run. A crash, a limit area and the goal all end it here; the
// first call counts and later ones change nothing, so a run is never settled (paid, saved,
// shown) twice. Ending sets the dead flag (nothing scores or pops after it), runs what content
// wired to settle the run, and a moment later raises the event the result screen waits for, so
// the player sees the crash or the landing first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/BoolVariable.h"
#include "game/data/GameEvent.h"

namespace game {

class RunEndScript : public engine::Component {
 public:
  /// The character's dead flag; set when the run ends (content-set).
  engine::Ref<BoolVariable> isDeadVariable;
  /// Settles the run: the reward, the mode controller's CheckForHighscore (content-wired).
  engine::WiredEvent<> OnRunEnded;
  /// Raised `resultDelay` seconds of game time after the end (content-set: the result screen).
  engine::Ref<GameEvent> resultEvent;
  /// Seconds between the end and the result.
  float resultDelay = 1.2f;

  /// Ends the run, once.
  void EndRun();
  /// Whether the run has ended.
  bool Ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace game
