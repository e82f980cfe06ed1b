/*
 * Owns a tree of groups under one master, the names that expose group properties, and snapshots of
 * property values. TransitionTo turns a snapshot's targets into tracks, and Update moves those
 * tracks over time until they reach their end and are cleared. Groups are referred to by raw
 * pointer from tracks and exposed names, which works because the mixer owns them all and no
 * function here removes one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/detail/Registry.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : DataAsset(std::move(name)) {
  AudioMixerGroupDef master;
  master.name = "Master";
  // The root is the one group without a parent; CreateGroup falls back to it when none is given or
  // the given one belongs to another mixer.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, nullptr, master)));
  Enlist();
}

AudioMixer::~AudioMixer() {
  detail::Registry::Delist(*this);
  Invalidate();
}

// Mixers are assets that outlive engines: one joins the running engine's list when it is made,
// when it starts a transition and when the audio system finds a playing source that feeds it.
void AudioMixer::Enlist() { detail::Registry::Enlist(*this); }

const std::vector<AudioMixer*>& AudioMixer::All() { return detail::Registry::Listed<AudioMixer>(); }

bool AudioMixer::Owns(const AudioMixerGroup& group) const { return &group.Mixer() == this; }

AudioMixerGroup& AudioMixer::CreateGroup(const AudioMixerGroupDef& def) {
  AudioMixerGroup* parent = def.parent ? def.parent : &Master();
  assert(Owns(*parent) && "a group's parent belongs to the same mixer");
  if (!Owns(*parent)) parent = &Master();
  // Each group has its own allocation, so references handed out earlier stay valid when the vector
  // grows.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, parent, def)));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group, MixerProperty property) {
  assert(Owns(group) && "only this mixer's groups can be exposed on it");
  if (!Owns(group)) return;
  // Exposing a name again replaces its earlier target, so a name maps to at most one property.
  std::erase_if(exposed_, [&](const Exposed& e) { return e.name == parameter; });
  exposed_.push_back({std::move(parameter), &group, property});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& name) const {
  for (auto& e : exposed_)
    if (e.name == name) return &e;
  return nullptr;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  value = e->group->Get(e->property);
  return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  e->group->Set(e->property, value);
  return true;
}

MixerSnapshot& AudioMixer::CreateSnapshot(std::string name) {
  snapshots_.push_back(std::unique_ptr<MixerSnapshot>(new MixerSnapshot(*this, std::move(name))));
  return *snapshots_.back();
}

MixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
  for (auto& s : snapshots_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void AudioMixer::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
  assert(&snapshot.Mixer() == this && "a snapshot moves its own mixer");
  if (&snapshot.Mixer() != this) return;
  Enlist();
  // A new transition replaces the running one. Its tracks start from the current values, so
  // interrupting a fade halfway causes no jump; properties the new snapshot does not target stay
  // where they are.
  tracks_.clear();
  for (const auto& t : snapshot.Targets()) {
    // With zero or negative seconds the targets are applied at once and no tracks remain, so
    // Update returns early and does not divide by that duration.
    if (seconds > 0)
      tracks_.push_back({t.group, t.property, t.group->Get(t.property), t.value});
    else
      t.group->SetFromTransition(t.property, t.value);
  }
  elapsed_ = 0;
  duration_ = seconds;
}

void AudioMixer::Update(float seconds) {
  if (tracks_.empty()) return;
  // Negative time counts as zero, so a transition cannot run backwards.
  elapsed_ += std::max(seconds, 0.0f);
  const float t = elapsed_ >= duration_ ? 1.0f : elapsed_ / duration_;
  for (const Track& k : tracks_) {
    float v;
    if (t >= 1.0f)
      v = k.to;
    else if (k.property == MixerProperty::LowpassCutoff)
      v = k.from * std::pow(std::max(k.to, MIN_CUTOFF) / std::max(k.from, MIN_CUTOFF), t);
    else
      v = k.from + (k.to - k.from) * t;
    k.group->SetFromTransition(k.property, v);
  }
  if (t >= 1.0f) tracks_.clear();
}

void AudioMixer::Override(const AudioMixerGroup& group, MixerProperty property) {
  // Without its track, this property is no longer overwritten by later updates, while the rest of
  // the transition carries on.
  std::erase_if(tracks_, [&](const Track& k) { return k.group == &group && k.property == property; });
}

}  // namespace engine
