#pragma once
// SilentAudioDevice: plays nothing but moves every voice on with the frame time, so a clip stops
// playing when it would have ended on a sound card. For --headless runs and tests.
#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  /// A silent device at `sampleRate` frames per second (the rate offline renders use).
  explicit SilentAudioDevice(int sampleRate = 48000) { MakeRenderer(sampleRate); }

  /// Moves every voice on by `seconds`, unless paused.
  void Advance(double seconds) override;
  /// While paused, time does not move the voices.
  void SetPaused(bool paused) override { paused_ = paused; }
};

}  // namespace engine
