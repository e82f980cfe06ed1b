/*
 * Sets a random clip, volume and pitch on the given source before starting it, so they apply to
 * this playback.
 */
#include "game/audio/AudioEvent.h"

#include "engine/core/Random.h"

namespace game {

void AudioEvent::Play(engine::AudioSource* source) const {
  if (clips.empty() || !source) return;
  source->SetClip(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
  source->SetVolume(engine::Random::Range(volume.minValue, volume.maxValue));
  source->SetPitch(engine::Random::Range(pitch.minValue, pitch.maxValue));
  source->Play();
}

}  // namespace game
