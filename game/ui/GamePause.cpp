/*
 * Pauses by setting the time scale to 0 and disabling the listed components, and resumes from what
 * was recorded. Pause and Resume share paused_, scaleBefore_ and switchedOff_, and each returns
 * early when its state already holds, so a second Pause cannot overwrite the saved scale with 0.
 */
#include "game/ui/GamePause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"

namespace game {

void GamePause::Toggle() {
  const std::uint64_t frame = engine::Time::FrameCount();
  // toggledFrame_ starts at the largest 64-bit value, so the first press is not taken for a
  // repeat.
  if (toggledFrame_ == frame) return;
  toggledFrame_ = frame;
  if (paused_)
    Resume();
  else
    Pause();
}

void GamePause::Pause() {
  if (paused_ || !allowed) return;
  paused_ = true;
  scaleBefore_ = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0);
  switchedOff_.clear();
  for (const auto& c : frozen)
    if (engine::Component* component = c.get(); component && component->Enabled()) {
      component->SetEnabled(false);
      switchedOff_.emplace_back(*component);
    }
  if (PauseMenuScript* m = menu.get()) {
    m->ResetMenu();
    m->Toggle();
  }
  OnPaused.Invoke();
}

void GamePause::Resume() {
  if (!paused_) return;
  paused_ = false;
  OnResumed.Invoke();
  if (PauseMenuScript* m = menu.get()) {
    m->Toggle();
    if (engine::GameObject* panel = m->mainPanel.get()) panel->SetActive(false);
  }
  // A component destroyed during the pause reads as null and is skipped.
  for (const auto& c : switchedOff_)
    if (engine::Component* component = c.get()) component->SetEnabled(true);
  switchedOff_.clear();
  engine::Time::SetTimeScale(scaleBefore_);
}

void GamePause::OnFrame() {
  if (engine::Input::TextInputActive()) return;
  if (engine::Input::GetButtonDown(engine::button::PAUSE)) Toggle();
}

void GamePause::OnDisable() {
  if (paused_) {
    paused_ = false;
    engine::Time::SetTimeScale(scaleBefore_);
  }
}

}  // namespace game
