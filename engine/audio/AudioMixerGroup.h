#pragma once
// AudioMixerGroup: one bus of a mixer. Sources and child groups feed it; it low-passes the sum,
// scales it by its volume and feeds its parent (the master feeds the output).
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

/// A group property that snapshots and exposed parameters can drive.
enum class MixerProperty {
  Volume,         ///< linear gain, 0..4
  LowpassCutoff,  ///< Hz, 10..22000; 22000 (or anything from 20 kHz up) lets everything through
};

/// Lowest and highest low-pass cutoff, Hz.
inline constexpr float MIN_CUTOFF = 10.0f;
inline constexpr float MAX_CUTOFF = 22000.0f;
/// Highest group volume (linear gain).
inline constexpr float MAX_GROUP_VOLUME = 4.0f;

/// How a group is made. Handed to AudioMixer::CreateGroup.
struct AudioMixerGroupDef {
  std::string name;                   ///< the group's name (FindGroup)
  AudioMixerGroup* parent = nullptr;  ///< a group of the same mixer; null for its master
  float volume = 1;                   ///< linear gain
  float lowpassCutoff = MAX_CUTOFF;   ///< Hz
};

/// A group of a mixer. Owned by its mixer; refer to it with Ref<AudioMixerGroup>.
class AudioMixerGroup : public Object {
 public:
  ~AudioMixerGroup() override;

  /// The mixer that owns this group (where exposed parameters and snapshots live).
  AudioMixer& Mixer() const { return mixer_; }
  /// The group this one feeds; null for the master.
  AudioMixerGroup* Parent() const { return parent_; }

  /// Linear gain.
  float Volume() const { return volume_; }
  /// Low-pass cutoff, Hz.
  float LowpassCutoff() const { return cutoff_; }
  /// A property's value.
  float Get(MixerProperty property) const;
  /// Sets a property (clamped to its range). An explicit value takes that property out of a
  /// snapshot transition that is under way.
  void Set(MixerProperty property, float value);
  void SetVolume(float volume) { Set(MixerProperty::Volume, volume); }
  void SetLowpassCutoff(float hz) { Set(MixerProperty::LowpassCutoff, hz); }

 private:
  friend class AudioMixer;
  friend class AudioSystem;
  /// Identity on the mixing side.
  std::uint32_t Id() const { return id_; }
  /// Sets a property without touching a transition (transitions).
  void SetFromTransition(MixerProperty property, float value);

  AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, const AudioMixerGroupDef& def);

  AudioMixer& mixer_;
  AudioMixerGroup* parent_;
  float volume_ = 1;
  float cutoff_ = MAX_CUTOFF;
  std::uint32_t id_;
};

}  // namespace engine
