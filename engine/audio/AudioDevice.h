#pragma once
// AudioDevice: where mixed sound goes. The SDL device plays it on the sound card from its own
// thread; the silent device only moves play heads along with the frames (headless runs, tests).
#include <memory>
#include <vector>

namespace engine {

class AudioRenderer;
struct MixState;
struct VoiceReport;

class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Output frames per second.
  int SampleRate() const;
  /// Hands over the state for the coming sound (the audio system's; its types are the engine's
  /// own, in audio/detail). Main thread.
  void Submit(std::shared_ptr<const MixState> state);
  /// What the voices did since the last call (empty when nothing new). Main thread.
  void TakeReports(std::vector<VoiceReport>& out);

  /// Called once a frame with the real seconds since the last one. The silent device plays on
  /// here; a device with its own clock ignores it.
  virtual void Advance(double /*seconds*/) {}
  /// Pauses or resumes the sound (the window was minimised, the app went to the background).
  virtual void SetPaused(bool paused) = 0;
  bool Paused() const { return paused_; }
  /// Renders `frames` interleaved stereo frames into `out` now, on the calling thread, moving the
  /// play heads as playing would (an offline render). Main thread.
  virtual void MixInto(float* out, int frames);

 protected:
  AudioDevice();
  /// Creates the mixing core once the output rate is known.
  void MakeRenderer(int sampleRate);
  AudioRenderer* Renderer() const { return renderer_.get(); }

  bool paused_ = false;

 private:
  std::unique_ptr<AudioRenderer> renderer_;
};

}  // namespace engine
