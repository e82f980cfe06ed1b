#pragma once
// SoundCache: clips kept as files in the data folder, so that sound made once is not made again
// at every start. A file is a header and 16-bit samples:
//
//   "RWPCM01\n"  8 bytes
//   version      u32 length (at most MAX_VERSION_BYTES) and that many bytes
//   channels     u32 (1 or 2)
//   sample rate  u32 (1000..384000)
//   frames       u64
//   samples      frames x channels x i16, little-endian, interleaved
//
// Files are mapped, not read (the header is read on its own), so their samples take memory only
// once they are played.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

inline constexpr std::size_t MAX_VERSION_BYTES = 256;

/// What a cache file's header says.
struct SoundFileHeader {
  std::string version;
  int channels = 0;
  int sampleRate = 0;
  std::uint64_t frames = 0;
  std::size_t dataOffset = 0;  ///< where the samples begin
};

/// Reads the header at the start of a cache file (`head`: its first bytes, up to all of them) and
/// checks that a file of `fileSize` bytes holds exactly the samples it announces. False with
/// `error` set when it is not such a file.
bool ParseSoundFile(std::span<const std::uint8_t> head, std::uint64_t fileSize, SoundFileHeader& header,
                    std::string& error);
/// The most of a file's start ParseSoundFile needs.
inline constexpr std::size_t MAX_HEADER_BYTES = 8 + 4 + MAX_VERSION_BYTES + 4 + 4 + 8 + 8;

/// The clip cached at `path` if it is of `version`, `channels` and `sampleRate`: null when there
/// is no file (no error) or it does not fit or cannot be read (`error` set).
std::shared_ptr<const ClipData> LoadSoundFile(const std::filesystem::path& path, const std::string& version,
                                              int channels, int sampleRate, std::string& error);

/// The bytes of a cache file of these samples (clamped to -1..1 and rounded to 16 bits).
std::string SoundFileBytes(const std::string& version, int channels, int sampleRate, const std::vector<float>& samples);

/// Runs jobs one after the other on a thread of its own, started with the first job. Its
/// destructor drops the jobs not begun and waits for the one under way.
class ClipMaker {
 public:
  ClipMaker() = default;
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  /// The process's maker of clips.
  static ClipMaker& Instance();
  void Add(std::function<void()> job);
  /// Blocks until every job added so far is done.
  void WaitIdle();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::detail
