#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/detail/EngineInternals.h"
#include "engine/core/detail/Registry.h"

namespace engine {
namespace {

std::atomic<std::uint32_t> lastSourceId{0};

float Finite(float v, float fallback) { return v == v ? v : fallback; }

}  // namespace

AudioSource::AudioSource() : id_(++lastSourceId) {}

AudioSource::AudioSource(const AudioSourceDef& def) : AudioSource() {
  clip_ = def.clip;
  SetVolume(def.volume);
  SetPitch(def.pitch);
  loop_ = def.loop;
  output_ = def.output;
  playOnStart_ = def.playOnStart;
}

AudioSource::~AudioSource() { Leave(); }

// Kept sorted by id, so each frame's state lists voices in a stable order.
const std::vector<AudioSource*>& AudioSource::Live() { return detail::Registry::Listed<AudioSource>(); }

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 0), 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, 1), 0.0f, MAX_PITCH); }

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  ++playId_;
  playing_ = true;
  position_ = 0;
  positionRate_ = clip_->SampleRate();
  // Sources added at run time are live at once; ones made while a scene builds join on enable.
  if (detail::EngineInternals::EnableHookRan(*this)) Join();
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
}

double AudioSource::Time() const { return position_ / positionRate_; }

void AudioSource::OnEnable() {
  if (playing_) Join();
}

void AudioSource::OnStart() {
  if (playOnStart_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Leave();
}

void AudioSource::Join() {
  if (live_ || !Engine::Exists()) return;
  auto& r = detail::Registry::Current().List<AudioSource>();
  r.insert(std::lower_bound(r.begin(), r.end(), this, [](AudioSource* a, AudioSource* b) { return a->id_ < b->id_; }),
           this);
  live_ = true;
}

void AudioSource::Leave() {
  if (!live_) return;
  detail::Registry::Delist(*this);
  live_ = false;
}

void AudioSource::ApplyReport(std::uint32_t playId, double position, bool ended) {
  if (!playing_ || playId != playId_) return;  // a report from before the latest Play or Stop
  position_ = position;
  if (ended) playing_ = false;
}

}  // namespace engine
