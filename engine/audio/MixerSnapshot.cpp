/*
 * Collects target values for one mixer's groups and leaves the move itself to that mixer.
 */
#include "engine/audio/MixerSnapshot.h"

#include <cassert>

#include "engine/audio/AudioMixer.h"

namespace engine {

void MixerSnapshot::Set(AudioMixerGroup& group, MixerProperty property, float value) {
  assert(&group.Mixer() == &mixer_ && "a snapshot holds values of its own mixer's groups");
  if (&group.Mixer() != &mixer_) return;
  // One target per group and property: Volume 0.5 and then 0.2 leaves 0.2.
  for (Target& t : targets_)
    if (t.group == &group && t.property == property) {
      t.value = value;
      return;
    }
  targets_.push_back({&group, property, value});
}

void MixerSnapshot::TransitionTo(float seconds) { mixer_.TransitionTo(*this, seconds); }

}  // namespace engine
