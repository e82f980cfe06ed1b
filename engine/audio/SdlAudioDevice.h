#pragma once
// SdlAudioDevice: the sound card through SDL. SDL's audio thread calls back for sound and the
// renderer mixes there from the newest state the main thread has handed over.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  /// Opens the default output (stereo float, 48 kHz asked; SDL converts what the card wants).
  /// Returns nullptr and fills `error` when there is no usable device.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
  ~SdlAudioDevice() override;

  /// Pauses SDL's playback: no callbacks come while paused.
  void SetPaused(bool paused) override;
  /// Renders offline while holding SDL's device lock, so the callback waits meanwhile.
  void MixInto(float* out, int frames) override;
  /// SDL's driver name ("pulseaudio", "alsa", "dummy"...).
  const std::string& DriverName() const { return driver_; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace engine
