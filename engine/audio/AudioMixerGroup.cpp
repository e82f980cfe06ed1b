/*
 * Holds a group's volume and cutoff and clamps each value on its way in. An explicit Set first
 * takes the property out of the mixer's running transition, while SetFromTransition writes the
 * value and leaves the transition alone.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

std::atomic<std::uint32_t> lastGroupId{0};

float Clamped(MixerProperty property, float value) {
  // std::clamp would let NaN through, so it becomes 0 first: silence for a volume, 10 Hz for a
  // cutoff.
  if (!(value == value)) value = 0;  // NaN
  return property == MixerProperty::Volume ? std::clamp(value, 0.0f, MAX_GROUP_VOLUME)
                                           : std::clamp(value, MIN_CUTOFF, MAX_CUTOFF);
}

}  // namespace

// Ids start at 1, and the renderer carries gain and filter state between states by them.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, const AudioMixerGroupDef& def)
    : Object(def.name),
      mixer_(mixer),
      parent_(parent),
      volume_(Clamped(MixerProperty::Volume, def.volume)),
      cutoff_(Clamped(MixerProperty::LowpassCutoff, def.lowpassCutoff)),
      id_(++lastGroupId) {}

AudioMixerGroup::~AudioMixerGroup() { Invalidate(); }

float AudioMixerGroup::Get(MixerProperty property) const {
  return property == MixerProperty::Volume ? volume_ : cutoff_;
}

void AudioMixerGroup::Set(MixerProperty property, float value) {
  mixer_.Override(*this, property);
  SetFromTransition(property, value);
}

void AudioMixerGroup::SetFromTransition(MixerProperty property, float value) {
  (property == MixerProperty::Volume ? volume_ : cutoff_) = Clamped(property, value);
}

}  // namespace engine
