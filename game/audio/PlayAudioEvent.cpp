/*
 * Turns wired calls into sound and snapshot changes; without a controller the sound methods do
 * nothing, while snapshots still work.
 */
#include "game/audio/PlayAudioEvent.h"

#include "engine/core/Log.h"

namespace game {

void PlayAudioEvent::OnStart() {
  soundController = SoundController::Instance();
  if (!soundController) engine::Log::Warning("No SoundController to play sounds with", this);
  // Raised last, because a handler wired to StartMusic needs soundController already set.
  onStart.Invoke();
}

void PlayAudioEvent::StartMusic(const std::string& soundName) {
  if (SoundController* c = soundController.get())
    if (!c->IsPlaying(soundName)) c->Play(soundName);
}

void PlayAudioEvent::Play(const std::string& soundName) {
  if (SoundController* c = soundController.get()) c->Play(soundName);
}

void PlayAudioEvent::ToSnapshot(int snapshotIndex, float time) {
  // The range is tested before the element is read: with three snapshots, -1 and 3 only warn.
  if (snapshotIndex < 0 || snapshotIndex >= static_cast<int>(snapshots.size()) || !snapshots[snapshotIndex]) {
    engine::Log::Warning("No snapshot " + std::to_string(snapshotIndex) + " to move the mixer to", this);
    return;
  }
  snapshots[snapshotIndex]->TransitionTo(time);
}

}  // namespace game
