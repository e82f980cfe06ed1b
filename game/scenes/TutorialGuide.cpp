/*
 * A small state machine advanced once per frame. Show is the one place that changes the step after
 * construction, and it also clears the held time and updates the hint, so each step starts timing
 * from zero. Steps only move forward, and Done ends in Finish, either on its timer or on the
 * player's death.
 */
#include "game/scenes/TutorialGuide.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// A control counts as used past this deflection.
constexpr float DEFLECTION = 0.5f;

}  // namespace

void TutorialGuide::OnStart() {
  if (!player) engine::Log::Warning("player not assigned", this);
  if (!controls) engine::Log::Warning("controls not assigned", this);
  if (!hint) engine::Log::Warning("hint not assigned", this);
  Show(Step::Walk);
}

void TutorialGuide::Show(Step step) {
  step_ = step;
  held_ = 0;
  // The step's value indexes keys, so both must stay in the same order.
  if (LocalisedText* label = hint.get()) label->SetText(keys[static_cast<std::size_t>(step)]);
}

void TutorialGuide::Finish() {
  // OnFrame calls this on every frame once Done's time is up; the guard keeps onFinished to a
  // single call.
  if (finished_) return;
  finished_ = true;
  onFinished.Invoke();
}

void TutorialGuide::PlayerDied() {
  if (step_ == Step::Done) Finish();
}

void TutorialGuide::OnFrame() {
  PlayerController* p = player.get();
  ControlsManager* c = controls.get();
  if (!p || !c) return;
  const float dt = engine::Time::DeltaTime();
  using Status = PlayerController::PlayerStatus;
  switch (step_) {
    case Step::Walk:
      // Letting go pauses the count without clearing it: 0.4 s and later 0.3 s of walking pass the
      // default 0.6.
      if (std::abs(c->Horizontal) >= DEFLECTION) held_ += dt;
      // Jumping straight away skips a lesson it has made pointless.
      if (held_ >= holdSeconds || p->currentPlayerStatus != Status::Walking) Show(Step::Jump);
      break;
    case Step::Jump:
      if (p->currentPlayerStatus == Status::Flying) Show(Step::Stretch);
      break;
    case Step::Stretch:
      if (c->Vertical >= DEFLECTION) held_ += dt;
      if (held_ >= holdSeconds) Show(Step::Shorten);
      break;
    case Step::Shorten:
      if (c->Vertical <= -DEFLECTION) held_ += dt;
      if (held_ >= holdSeconds) Show(Step::Done);
      break;
    case Step::Done:
      held_ += dt;
      if (held_ >= doneSeconds) Finish();
      break;
  }
}

}  // namespace game
