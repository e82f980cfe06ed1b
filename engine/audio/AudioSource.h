#pragma once
// AudioSource: a component that plays a clip into a mixer group (or straight to the output).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Highest source pitch (playback speed factor).
inline constexpr float MAX_PITCH = 8.0f;

/// How a source starts out. Handed to AddComponent<AudioSource>(def).
struct AudioSourceDef {
  Ref<AudioClip> clip;          ///< the clip to play; null plays nothing
  float volume = 1;             ///< linear gain, 0..1
  float pitch = 1;              ///< playback speed, 0..MAX_PITCH (2 plays an octave up in half the time)
  bool loop = false;
  Ref<AudioMixerGroup> output;  ///< null: straight to the output
  bool playOnStart = false;     ///< plays when the component starts
};

/// Plays a clip. Settings may change at any time and reach the sound at the end of the frame.
/// While its object is inactive or the component disabled it is silent and stopped.
class AudioSource : public Component {
 public:
  /// A source with no clip, volume 1, pitch 1, straight to the output.
  AudioSource();
  /// A source set up from `def`.
  explicit AudioSource(const AudioSourceDef& def);
  ~AudioSource() override;

  const Ref<AudioClip>& Clip() const { return clip_; }
  /// Sets the clip. Another clip stops (and rewinds) a playing source: Play starts the new one
  /// from its beginning, never from where the old one was.
  void SetClip(Ref<AudioClip> clip) {
    if (clip.get() != clip_.get()) Stop();
    clip_ = std::move(clip);
  }
  float Volume() const { return volume_; }
  /// Linear gain, clamped to 0..1.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  /// Playback speed by resampling, clamped to 0..MAX_PITCH; 0 holds the sound silent.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  const Ref<AudioMixerGroup>& Output() const { return output_; }
  /// The mixer group the sound goes to; null for the output.
  void SetOutput(Ref<AudioMixerGroup> group) { output_ = std::move(group); }

  /// Starts the clip from its beginning, also when it is playing already. Does nothing without a
  /// clip or while the source is not active and enabled.
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// Whether the clip is playing: from Play until a clip without loop reaches its end (as the
  /// device has played it), or Stop.
  bool IsPlaying() const { return playing_; }
  /// Seconds into the clip, as the device last reported.
  double Time() const;

  /// Rejoins the mix if Play came before the source was enabled.
  void OnEnable() override;
  /// Plays when made with playOnStart.
  void OnStart() override;
  /// Stops: a disabled source or an inactive object is silent.
  void OnDisable() override;

 private:
  friend class AudioSystem;
  /// Identity on the mixing side.
  std::uint32_t Id() const { return id_; }
  /// Changes with every Play.
  std::uint32_t PlayId() const { return playId_; }
  /// Takes in what the device reported about this source's voice.
  void ApplyReport(std::uint32_t playId, double position, bool ended);
  /// The sources that have played since they were last enabled, in creation order. Main thread.
  static const std::vector<AudioSource*>& Live();

  void Join();
  void Leave();

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  Ref<AudioMixerGroup> output_;
  bool playOnStart_ = false;

  bool playing_ = false;
  bool live_ = false;
  double position_ = 0;  ///< frames into the clip
  double positionRate_ = 48000;
  std::uint32_t id_;
  std::uint32_t playId_ = 0;
};

}  // namespace engine
