#include "game/audio/SoundController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Singleton.h"

namespace game {

SoundController* SoundController::Instance() { return Singleton<SoundController>::Get(); }

void SoundController::Sound::SetAudioSource(engine::AudioSource& source) {
  audioSource = source;
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetLoop(loop);
  source.SetOutput(audioMixerGroup);
}

void SoundController::OnCreate() {
  // The first controller keeps playing; a later scene's copy goes, object and all.
  if (!Singleton<SoundController>::Claim(*this, SingletonRule::KeepFirst)) return;

  for (std::size_t i = 0; i < sounds.size(); ++i) {
    Sound& sound = sounds[i];
    sound.SetAudioSource(gameObject().AddComponent<engine::AudioSource>());
    std::string key = sound.name;
    if (key.empty() && sound.clip) key = sound.clip->Name();
    if (key.empty()) {
      engine::Log::Warning("Sound " + std::to_string(i) + " has neither a name nor a clip and cannot be played", this);
      continue;
    }
    // Names must be unique; the first entry of a name is the one that plays.
    if (!soundsD.emplace(key, sound).second)
      engine::Log::Warning("Sound \"" + key + "\" is in the table twice; the later entry is ignored", this);
  }
}

void SoundController::Play(const std::string& soundName) {
  auto it = soundsD.find(soundName);
  if (it == soundsD.end()) return;
  if (engine::AudioSource* source = it->second.audioSource.get()) source->Play();
}

bool SoundController::IsPlaying(const std::string& soundName) const {
  auto it = soundsD.find(soundName);
  if (it == soundsD.end()) return false;
  const engine::AudioSource* source = it->second.audioSource.get();
  return source && source->IsPlaying();
}

void SoundController::FilterTransition(const std::string& soundName, const std::string& filterName, float toValue,
                                       float duration) {
  StartRoutine(FilterSweep(soundName, filterName, toValue, duration));
}

void SoundController::Foo() { FilterTransition("gameplay1", "LowpassFreq", 300, 2); }

engine::Routine SoundController::FilterSweep(std::string soundName, std::string filterName, float toValue,
                                             float duration) {
  auto it = soundsD.find(soundName);
  if (it == soundsD.end()) co_return;
  engine::AudioMixerGroup* group = it->second.audioMixerGroup.get();
  if (!group) co_return;  // a sound straight to the output has no mixer to sweep
  engine::Ref<engine::AudioMixer> mixer(&group->Mixer());

  float start = 0;
  if (!mixer->GetFloat(filterName, start)) start = 0;
  const float change = toValue - start;
  // The target itself is never set: the last step is the frame before t reaches the duration.
  float t = 0;
  while (t < duration) {
    if (!mixer) co_return;
    mixer->SetFloat(filterName, start + change * (t / duration));
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
}

}  // namespace game
