/*
 * Samples the body each frame into one run record and hands a copy to the log at the first ending.
 * Every ending, whether wired, from the is-dead flag, on quit or on destruction, goes through End,
 * whose ended_ latch lets just one record out.
 */
#include "game/player/FlightRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace game {

void FlightRecorder::OnStart() { run_.scene = gameObject().scene().Name(); }

void FlightRecorder::OnFrame() {
  if (ended_) return;
  if (isDead && isDead->Value()) {
    LeftArea();
    return;
  }
  Measure();
}

void FlightRecorder::Measure() {
  engine::GameObject* b = body.get();
  PlayerController* p = player.get();
  if (!b) return;
  const engine::Vec2 at = b->transform().Position().xy();
  const double now = engine::Engine::Current().GameTime();
  if (!tookOff_) {
    // Without a player no take-off is ever noted, so distance, height and air time stay zero.
    if (!p || p->currentPlayerStatus == PlayerController::PlayerStatus::Walking) return;
    tookOff_ = true;
    takeOff_ = at;
    takeOffTime_ = now;
  }
  run_.distance = at.x - takeOff_.x;
  // Height is kept as a maximum, whereas distance is overwritten and turns negative if the body
  // ends behind the take-off.
  run_.peakHeight = std::max(run_.peakHeight, at.y - takeOff_.y);
  run_.airTime = static_cast<float>(now - takeOffTime_);
}

void FlightRecorder::End(const char* ending) {
  if (ended_) return;
  // Where the body is at the moment of the ending, not where the last frame left it.
  if (engine::Engine::Exists()) Measure();
  ended_ = true;
  run_.ending = ending;
  // An ending can come before OnStart has stored the name.
  if (run_.scene.empty()) run_.scene = gameObject().scene().Name();
  if (RunLog* l = log.get()) l->Add(run_);
}

void FlightRecorder::OnQuit() { End(RunLog::QUIT); }

void FlightRecorder::OnDestroy() { End(RunLog::ABANDONED); }

}  // namespace game
