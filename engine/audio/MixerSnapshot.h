#pragma once
// MixerSnapshot: a set of group property values that a mixer can move to over time.
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

/// A snapshot of a mixer. Owned by its mixer; refer to it with Ref<MixerSnapshot>.
class MixerSnapshot : public Object {
 public:
  /// One property value the snapshot holds.
  struct Target {
    AudioMixerGroup* group = nullptr;
    MixerProperty property = MixerProperty::Volume;
    float value = 0;
  };

  AudioMixer& Mixer() const { return mixer_; }
  /// Sets (or replaces) the value the snapshot gives a property of one of its mixer's groups.
  /// A group of another mixer asserts in debug and is ignored in release.
  void Set(AudioMixerGroup& group, MixerProperty property, float value);
  /// The values, in the order first set.
  const std::vector<Target>& Targets() const { return targets_; }
  /// Moves the mixer to this snapshot over `seconds` of real time (at once for 0 or less).
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  MixerSnapshot(AudioMixer& mixer, std::string name) : Object(std::move(name)), mixer_(mixer) {}

  AudioMixer& mixer_;
  std::vector<Target> targets_;
};

}  // namespace engine
