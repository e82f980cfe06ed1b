#include "engine/audio/AudioDevice.h"

#include <cstring>

namespace engine {

AudioDevice::~AudioDevice() = default;

void AudioDevice::Submit(std::shared_ptr<const MixState> state) {
  if (renderer_) renderer_->Submit(std::move(state));
}

void AudioDevice::TakeReports(std::vector<VoiceReport>& out) {
  if (renderer_)
    renderer_->TakeReports(out);
  else
    out.clear();
}

void AudioDevice::MixInto(float* out, int frames) {
  if (renderer_)
    renderer_->Render(out, frames);
  else if (frames > 0)
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
}

}  // namespace engine
