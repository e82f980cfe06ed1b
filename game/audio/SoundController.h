#pragma once
// SoundController: the process-wide table of named sounds (music and effects). The first one
// created stays for the whole run; a copy in a later scene destroys its own object.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class SoundController : public engine::Component {
 public:
  /// One entry of the sound table.
  struct Sound {
    std::string name;                                 ///< key; empty: the clip's asset name
    engine::Ref<engine::AudioClip> clip;
    engine::Ref<engine::AudioMixerGroup> audioMixerGroup;  ///< output; its mixer is what sweeps act on
    float volume = 1;                                 ///< 0..1
    float pitch = 1;                                  ///< 0..3
    bool loop = false;
    engine::Ref<engine::AudioSource> audioSource;     ///< made on creation

    /// Keeps `source` and sets on it, in this order, clip, volume, pitch, loop and output group.
    void SetAudioSource(engine::AudioSource& source);
  };

  /// The live controller, or nullptr.
  static SoundController* Instance();

  /// The sound table, in editor order (content-set, fixed once created).
  std::vector<Sound> sounds;
  /// The table by name (exact, case-sensitive), filled on creation.
  std::unordered_map<std::string, Sound> soundsD;

  /// Restarts the named sound from its beginning; unknown names do nothing.
  void Play(const std::string& soundName);
  /// Whether the named sound plays; false for unknown names.
  bool IsPlaying(const std::string& soundName) const;
  /// Sweeps an exposed parameter of the named sound's mixer from its current value towards
  /// `toValue` over `duration` seconds of game time, one step a frame, as a routine of this
  /// controller (so it outlives scene changes). Returns at once.
  void FilterTransition(const std::string& soundName, const std::string& filterName, float toValue, float duration);
  /// The end-of-run sweep: "LowpassFreq" of the mixer of "gameplay1" towards 300 over 2 s.
  void Foo();

  /// The first controller keeps its object across scene loads and makes one source per sound; a
  /// later one destroys its own object.
  void OnCreate() override;

 private:
  engine::Routine FilterSweep(std::string soundName, std::string filterName, float toValue, float duration);
};

}  // namespace game
