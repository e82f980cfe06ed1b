#pragma once
// MixState: what the main thread hands to the mixing side each frame, and what comes back.
// Plain values only, so a state can be read on the device thread while the next one is built.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One playing source as the main thread last set it.
struct MixVoice {
  std::uint32_t sourceId = 0;             ///< the source's identity; ascending within a state
  std::uint32_t playId = 0;               ///< changes on every Play; a new one restarts the voice
  std::shared_ptr<const ClipData> clip;   ///< never null in a state
  float volume = 1;                       ///< linear gain, 0..1
  float pitch = 1;                        ///< playback speed factor, 0 or more
  bool loop = false;
  int group = -1;                         ///< index into MixState::groups, -1 for the output
  bool operator==(const MixVoice&) const = default;
};

/// One mixer group. Groups come children first, so a group is mixed before its parent.
struct MixGroup {
  std::uint32_t groupId = 0;  ///< the group's identity, so its filter carries over between states
  int parent = -1;            ///< index into MixState::groups, -1 for the output
  float volume = 1;           ///< linear gain
  float lowpassCutoff = 22000;  ///< Hz; at or above the device's limit the filter is bypassed
  bool operator==(const MixGroup&) const = default;
};

/// Everything the mixing side needs for the next stretch of sound.
struct MixState {
  std::vector<MixGroup> groups;  ///< children before parents
  std::vector<MixVoice> voices;  ///< playing sources, ascending by sourceId
};

/// What a voice did, as the mixing side last saw it.
struct VoiceReport {
  std::uint32_t sourceId = 0;  ///< whose voice
  std::uint32_t playId = 0;    ///< which Play of it the report is about
  double position = 0;  ///< frames into the clip
  bool ended = false;   ///< a clip without loop reached its end
};

}  // namespace engine
