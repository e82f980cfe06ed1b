#pragma once
// One input through the reader of the sound cache's files (the data folder's sounds/). Any bytes
// give a header that describes exactly the file, or a refusal with a reason.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/detail/SoundCache.h"

namespace fuzz {

/// Reads `bytes` as a whole cache file. Returns a description of a broken property, or nullptr.
inline const char* RunSoundFileInput(std::string_view bytes) {
  using namespace engine::detail;
  const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  SoundFileHeader h;
  std::string error;
  if (!ParseSoundFile(all.first(std::min(all.size(), MAX_HEADER_BYTES)), all.size(), h, error))
    return error.empty() ? "a refusal without a reason" : nullptr;
  if (h.version.size() > MAX_VERSION_BYTES) return "a version over the limit was read";
  const std::uint64_t sampleBytes = h.frames * static_cast<std::uint64_t>(h.channels) * 2;
  if (h.dataOffset % 8 != 0 || h.dataOffset > all.size() || all.size() - h.dataOffset != sampleBytes)
    return "a header that does not describe the file";
  // The same samples written again read back as the same clip.
  std::vector<float> samples(h.frames * static_cast<std::uint64_t>(h.channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::int16_t s;
    std::memcpy(&s, all.data() + h.dataOffset + 2 * i, 2);
    samples[i] = static_cast<float>(s) / 32768.0f;
  }
  const std::string again = SoundFileBytes(h.version, h.channels, h.sampleRate, samples);
  const std::span<const std::uint8_t> againBytes(reinterpret_cast<const std::uint8_t*>(again.data()), again.size());
  SoundFileHeader h2;
  if (!ParseSoundFile(againBytes.first(std::min(againBytes.size(), MAX_HEADER_BYTES)), again.size(), h2, error))
    return "a clip that does not write and read back";
  if (h2.version != h.version || h2.channels != h.channels || h2.sampleRate != h.sampleRate || h2.frames != h.frames)
    return "a clip whose header does not write and read back the same";
  return nullptr;
}

}  // namespace fuzz
