#pragma once
// FlightRecorder: measures the run of one character, from the scene's start to its first ending,
// and hands it to the session's RunLog: how far the body flew from the take-off (the jump's
// start), its highest point over it, the time in the air and how the run ended.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerController.h"
#include "game/player/RunLog.h"

namespace game {

class FlightRecorder : public engine::Component {
 public:
  /// The character's controller: the run takes off when it leaves Walking (content-set).
  engine::Ref<PlayerController> player;
  /// The body whose path is measured, the one the camera follows (content-set).
  engine::Ref<engine::GameObject> body;
  /// Where ended runs go (content-set; without it nothing is kept).
  engine::Ref<RunLog> log;
  /// The shared is-dead flag (content-set, optional): set by something that named no ending (a
  /// level's limit areas end the run through it), it ends the run as having left the area.
  engine::Ref<BoolVariable> isDead;

  /// Ends the run with `ending` (RunLog's names). Only the first ending counts.
  void End(const char* ending);
  /// Wire targets: a body part hit something, the body left the playing area, it walked off an
  /// edge, it reached the goal.
  void Crashed() { End(RunLog::CRASH); }
  void LeftArea() { End(RunLog::BOUNDS); }
  void Fell() { End(RunLog::FALL); }
  void ReachedGoal() { End(RunLog::GOAL); }

  /// The run as measured so far (its ending is empty until it ends).
  const RunRecord& Current() const { return run_; }
  bool TookOff() const { return tookOff_; }
  bool Ended() const { return ended_; }

  void OnStart() override;
  void OnFrame() override;
  /// The game ends during the run.
  void OnQuit() override;
  /// The scene goes before the run ended.
  void OnDestroy() override;

 private:
  void Measure();

  RunRecord run_;
  bool tookOff_ = false;
  bool ended_ = false;
  engine::Vec2 takeOff_{};
  double takeOffTime_ = 0;
};

}  // namespace game
