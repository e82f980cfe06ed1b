#pragma once
// AudioMixer: a tree of groups under a master, parameters exposed by name and snapshots with
// timed transitions. A mixer is an asset; the audio system mixes every mixer that exists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/MixerSnapshot.h"
#include "engine/core/DataAsset.h"

namespace engine {

class AudioMixer : public DataAsset {
 public:
  /// A mixer with one group, "Master", which feeds the output.
  explicit AudioMixer(std::string name);
  ~AudioMixer() override;

  /// The master group.
  AudioMixerGroup& Master() const { return *groups_.front(); }
  /// Adds a group below `def.parent` (the master when null). A parent of another mixer asserts
  /// in debug and is replaced by the master in release.
  AudioMixerGroup& CreateGroup(const AudioMixerGroupDef& def);
  /// First group with this name, or nullptr.
  AudioMixerGroup* FindGroup(std::string_view name) const;
  /// Every group, the master first, then in creation order (parents before children).
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

  /// Exposes a property of one of this mixer's groups under a parameter name (replacing an
  /// earlier one of that name).
  void Expose(std::string parameter, AudioMixerGroup& group, MixerProperty property);
  /// The exposed parameter's current value into `value`; false (and `value` untouched) when no
  /// parameter has that name.
  bool GetFloat(const std::string& parameter, float& value) const;
  /// Sets an exposed parameter (clamped to its property's range); false when none has that name.
  bool SetFloat(const std::string& parameter, float value);

  /// Adds an empty snapshot.
  MixerSnapshot& CreateSnapshot(std::string name);
  /// First snapshot with this name, or nullptr.
  MixerSnapshot* FindSnapshot(std::string_view name) const;

  /// Moves every property the snapshot holds from its current value to the snapshot's value over
  /// `seconds` of real time: volumes linearly, cutoffs along a constant ratio per second (as the
  /// ear hears pitch). 0 or less sets the values at once. Replaces a transition under way.
  void TransitionTo(const MixerSnapshot& snapshot, float seconds);
  /// Whether a transition is under way.
  bool InTransition() const { return !tracks_.empty(); }

 private:
  friend class AudioMixerGroup;
  friend class AudioSystem;
  /// Advances a transition by `seconds` of real time (the audio system, each frame).
  void Update(float seconds);
  /// The mixers the running engine knows, in the order they joined. Main thread.
  static const std::vector<AudioMixer*>& All();
  /// Drops a property from the transition under way (an explicit set of it).
  void Override(const AudioMixerGroup& group, MixerProperty property);
  /// Joins the running engine's list of mixers (once).
  void Enlist();

  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
    MixerProperty property;
  };
  struct Track {
    AudioMixerGroup* group;
    MixerProperty property;
    float from, to;
  };
  const Exposed* FindExposed(const std::string& name) const;
  bool Owns(const AudioMixerGroup& group) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<MixerSnapshot>> snapshots_;
  std::vector<Exposed> exposed_;
  std::vector<Track> tracks_;
  float elapsed_ = 0;
  float duration_ = 0;
};

}  // namespace engine
