#pragma once
// AudioClip: a named piece of sound as float PCM, shared by every source that plays it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace engine {

/// Sample data that the mixing thread may keep reading after the clip asset is gone.
struct ClipData {
  std::vector<float> samples;  ///< interleaved, channels per frame, nominally -1..1
  int channels = 1;            ///< 1 (mono) or 2 (stereo)
  int sampleRate = 48000;      ///< frames per second
  /// Number of frames (samples per channel).
  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

/// A sound asset. Its name is the asset name (the fallback key of a sound table).
class AudioClip : public DataAsset {
 public:
  /// A clip from interleaved samples. Channels other than 1 or 2, a sample rate outside
  /// 1000..384000 Hz or a sample count that is not a whole number of frames assert in debug and
  /// give an empty clip in release.
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  /// Channels per frame: 1 or 2.
  int Channels() const { return data_->channels; }
  /// Frames per second.
  int SampleRate() const { return data_->sampleRate; }
  /// Frames (samples per channel).
  std::size_t Frames() const { return data_->Frames(); }
  /// Length in seconds.
  double Length() const { return static_cast<double>(Frames()) / data_->sampleRate; }
  /// The interleaved samples.
  const std::vector<float>& Samples() const { return data_->samples; }
  /// The shared sample data handed to the mixer.
  const std::shared_ptr<const ClipData>& Data() const { return data_; }

 private:
  std::shared_ptr<const ClipData> data_;
};

}  // namespace engine
