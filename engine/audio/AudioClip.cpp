#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : DataAsset(std::move(name)) {
  auto d = std::make_shared<ClipData>();
  const bool valid = (channels == 1 || channels == 2) && sampleRate >= 1000 && sampleRate <= 384000 &&
                     samples.size() % static_cast<std::size_t>(channels == 2 ? 2 : 1) == 0;
  assert(valid && "a clip has 1 or 2 channels, a sane rate and whole frames");
  if (valid) {
    d->samples = std::move(samples);
    d->channels = channels;
    d->sampleRate = sampleRate;
  }
  data_ = std::move(d);
}

}  // namespace engine
