#pragma once
// AudioClip: a named piece of sound, shared by every source that plays it. Its samples are floats
// in memory, or 16-bit samples in a file of the data folder's sound cache that the system pages
// in as they are played; a clip being made in the background plays as silence until it is done.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace engine {

/// Sample data that the mixing thread may keep reading after the clip asset is gone.
struct ClipData {
  std::vector<float> samples;           ///< interleaved, channels per frame, nominally -1..1 (in memory)
  const std::int16_t* pcm = nullptr;    ///< or interleaved 16-bit samples in a mapped cache file
  std::size_t pcmSamples = 0;           ///< how many `pcm` holds
  std::shared_ptr<const void> mapping;  ///< keeps `pcm` mapped
  int channels = 1;                     ///< 1 (mono) or 2 (stereo)
  int sampleRate = 48000;               ///< frames per second
  bool pending = false;                 ///< still being made: voices wait at its start, silent

  /// Samples in all channels.
  std::size_t SampleCount() const { return pcm ? pcmSamples : samples.size(); }
  /// Number of frames (samples per channel).
  std::size_t Frames() const { return channels > 0 ? SampleCount() / static_cast<std::size_t>(channels) : 0; }
  /// Sample `i` (interleaved), nominally -1..1; no bounds check.
  float Sample(std::size_t i) const { return pcm ? pcm[i] * (1.0f / 32768.0f) : samples[i]; }
};

/// How to make a clip that is not in the sound cache yet.
struct ClipRecipe {
  std::string name;  ///< the clip's asset name; also its cache file's name
  int channels = 1;  ///< 1 or 2
  int sampleRate = 48000;
  /// Changes whenever `make` would make other samples; a cached clip of another version is made again.
  std::string version;
  /// Makes the interleaved samples, -1..1. Runs on a worker thread: it may touch nothing shared.
  std::function<std::vector<float>()> make;
};

/// A sound asset. Its name is the asset name (the fallback key of a sound table).
class AudioClip : public DataAsset {
 public:
  /// A clip from interleaved samples. Channels other than 1 or 2, a sample rate outside
  /// 1000..384000 Hz or a sample count that is not a whole number of frames assert in debug and
  /// give an empty clip in release.
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  /// The clip of `recipe` from the sound cache in the data folder ("sounds/NAME.pcm"), mapped, not
  /// read. Without a cached clip of its version, the clip is made on a worker thread, written to
  /// the cache and then played; until then it is pending (silent, with no length). A cache file
  /// that cannot be read is made again with a warning.
  static std::unique_ptr<AudioClip> Cached(ClipRecipe recipe);
  /// Blocks until no clip is being made (tools and tests that need the samples).
  static void WaitUntilMade();

  /// Channels per frame: 1 or 2.
  int Channels() const { return Data()->channels; }
  /// Frames per second.
  int SampleRate() const { return Data()->sampleRate; }
  /// Frames (samples per channel); 0 while the clip is being made.
  std::size_t Frames() const { return Data()->Frames(); }
  /// Length in seconds; 0 while the clip is being made.
  double Length() const;
  /// Whether the samples are there (not being made any more).
  bool Ready() const { return !Data()->pending; }
  /// The shared sample data handed to the mixer (another one once a pending clip is made).
  std::shared_ptr<const ClipData> Data() const { return slot_->data.load(); }

  /// Where the made clip's samples land: shared with the worker making them.
  struct Slot {
    std::atomic<std::shared_ptr<const ClipData>> data;
  };

 private:
  AudioClip(std::string name, std::shared_ptr<Slot> slot);
  std::shared_ptr<Slot> slot_;
};

}  // namespace engine
