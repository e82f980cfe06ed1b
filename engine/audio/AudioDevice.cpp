/*
 * Forwards device calls to a renderer that exists only after MakeRenderer. Before that the rate
 * reads 0, submitted states are dropped, reports come back empty and mixing writes silence.
 */
#include "engine/audio/AudioDevice.h"

#include <cstring>

#include "engine/audio/detail/AudioRenderer.h"

namespace engine {

AudioDevice::AudioDevice() = default;
// Defined here because destroying the unique_ptr needs the complete AudioRenderer type.
AudioDevice::~AudioDevice() = default;

int AudioDevice::SampleRate() const { return renderer_ ? renderer_->SampleRate() : 0; }

void AudioDevice::MakeRenderer(int sampleRate) { renderer_ = std::make_unique<AudioRenderer>(sampleRate); }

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
