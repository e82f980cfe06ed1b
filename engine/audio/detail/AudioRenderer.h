#pragma once
// AudioRenderer: the mixing core shared by every device. The main thread hands it a MixState
// each frame; the device side renders from the newest state it has taken and posts back what
// each voice did. The device side never waits: it only try-locks for the two pointer-sized
// hand-overs, and keeps the state it has when the main thread holds the lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/detail/LowpassFilter.h"
#include "engine/audio/detail/MixState.h"

namespace engine {

class AudioRenderer {
 public:
  /// Frames per block: parameters move once per block, gains ramp across it.
  static constexpr int BLOCK = 256;

  /// A renderer for stereo output at `sampleRate` frames per second.
  explicit AudioRenderer(int sampleRate);
  AudioRenderer(const AudioRenderer&) = delete;
  AudioRenderer& operator=(const AudioRenderer&) = delete;

  /// Output frames per second.
  int SampleRate() const { return rate_; }

  /// Main thread: the state for the coming sound. Replaces a state not yet taken.
  void Submit(std::shared_ptr<const MixState> state);
  /// Main thread: the reports posted since the last call (empty when none came).
  void TakeReports(std::vector<VoiceReport>& out);

  /// Device side: renders `frames` interleaved stereo frames into `out`, clamped to -1..1.
  void Render(float* out, int frames);
  /// Device side: advances every voice by `seconds` without making sound (the silent device).
  void Skip(double seconds);

 private:
  struct VoiceRun {
    std::uint32_t sourceId = 0;
    std::uint32_t playId = 0;
    std::uint64_t pos = 0;  ///< 32.32 fixed point frames into the clip
    float gain = 0;         ///< gain reached at the end of the last block
    bool ended = false;
  };
  struct GroupRun {
    std::uint32_t groupId = 0;
    LowpassFilter filter[2];
    LowpassCoefficients coefficients;
    float cutoff = -1;  ///< cutoff the coefficients were made for
    bool bypass = true;
    float gain = 1;
    float buffer[2 * BLOCK];
  };

  void TakeState();
  void PostReports();
  void Rebind();
  void AddVoice(const MixVoice& v, VoiceRun& run, float* dst, int n);
  void AddGroup(const MixGroup& g, GroupRun& run, float* dst, int n);

  const int rate_;
  const float bypassAbove_;

  std::mutex mutex_;
  std::shared_ptr<const MixState> incoming_;  // guarded by mutex_
  std::shared_ptr<const MixState> retired_;   // guarded by mutex_; freed by the main thread
  std::vector<VoiceReport> posted_;           // guarded by mutex_
  bool postedFresh_ = false;                  // guarded by mutex_

  // Device side only.
  std::shared_ptr<const MixState> current_;
  std::vector<VoiceRun> voices_, voicesScratch_;
  std::vector<GroupRun> groups_, groupsScratch_;
  std::vector<VoiceReport> reports_;
};

}  // namespace engine
