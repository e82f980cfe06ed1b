#pragma once
// AudioSystem: joins the sources and mixers to a device. Each frame it moves snapshot
// transitions on, takes in what the device played, and at the end of the frame hands the device
// the state of every playing source and every mixer group. It also pauses the device while the
// app is minimised or in the background. Without an audio system sources keep their settings and
// flags but nothing plays or ends.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Notification.h"

namespace engine {

class AudioMixerGroup;
class Engine;
struct MixState;
enum class AppEvent;

class AudioSystem : public EngineSystem {
 public:
  /// Joins `device` to `engine` (which must outlive this system).
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system that exists, or nullptr.
  static AudioSystem* Current();

  AudioDevice& Device() const { return *device_; }
  /// Pauses or resumes the device by hand (the app's minimise and background events also do).
  void SetPaused(bool paused);
  bool Paused() const { return device_->Paused(); }

  /// Hands the device the current state and renders `seconds` of sound offline into `buffer`
  /// (interleaved stereo at the device's rate), moving the play heads as playing would.
  void MixInto(std::vector<float>& buffer, float seconds);

  /// Hands over what changed between frames, lets the device play `dt` real seconds, takes in
  /// its reports and moves snapshot transitions on by `dt`.
  void BeginFrame(float dt) override;
  /// Hands the device the frame's state, so the sound card hears it without waiting a frame.
  void EndFrame(float dt) override;

 private:
  void OnAppEvent(AppEvent e);
  void Publish();
  void TakeReports();

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  Subscription<AppEvent> appEvents_;
  bool minimised_ = false;
  bool background_ = false;
  bool pausedByHand_ = false;
  std::vector<VoiceReport> reports_;
  std::unique_ptr<MixState> scratch_;              ///< the state being built
  std::vector<const AudioMixerGroup*> groupKeys_;  ///< the groups of scratch_, in its order
  std::shared_ptr<const MixState> published_;      ///< the last state handed to the device
};

}  // namespace engine
