#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/MixState.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(std::move(device)), scratch_(std::make_unique<MixState>()) {
  assert(device_ && "an audio system needs a device");
  assert(!current && "one audio system at a time");
  current = this;
  engine_.AddSystem(*this);
  appEvents_ = Subscription<AppEvent>(Input::AppEvents(), [this](AppEvent e) { OnAppEvent(e); });
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(*this);
  if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::OnAppEvent(AppEvent e) {
  switch (e) {
    case AppEvent::Minimised: minimised_ = true; break;
    case AppEvent::Restored: minimised_ = false; break;
    case AppEvent::EnteredBackground: background_ = true; break;
    case AppEvent::EnteredForeground: background_ = false; break;
    default: return;
  }
  device_->SetPaused(pausedByHand_ || minimised_ || background_);
}

void AudioSystem::SetPaused(bool paused) {
  pausedByHand_ = paused;
  device_->SetPaused(pausedByHand_ || minimised_ || background_);
}

void AudioSystem::BeginFrame(float dt) {
  // What changed since the last frame (a Play between frames) is part of the time just gone.
  Publish();
  device_->Advance(dt);
  TakeReports();
  // Transitions run in real time, so a menu that stops game time can still move the mixer.
  for (AudioMixer* m : AudioMixer::All()) m->Update(dt);
}

void AudioSystem::EndFrame(float) { Publish(); }

void AudioSystem::MixInto(std::vector<float>& buffer, float seconds) {
  Publish();
  const int frames = seconds > 0 ? static_cast<int>(std::lround(static_cast<double>(seconds) * device_->SampleRate())) : 0;
  buffer.assign(2 * static_cast<std::size_t>(frames), 0.0f);
  if (frames > 0) device_->MixInto(buffer.data(), frames);
  TakeReports();
}

void AudioSystem::Publish() {
  // A mixer made before this engine joins it once a playing source feeds it (sources mostly share
  // one mixer: each run of them asks once).
  AudioMixer* last = nullptr;
  for (AudioSource* s : AudioSource::Live())
    if (AudioMixerGroup* g = s->Output().get(); g && &g->Mixer() != last) {
      last = &g->Mixer();
      last->Enlist();
    }
  // Built into the same buffers each time; handed over only when it differs from the last state
  // (twice a frame, and mostly nothing moved in between).
  MixState& next = *scratch_;
  next.groups.clear();
  next.voices.clear();
  groupKeys_.clear();
  // A mixer's groups come parents first; walking them backwards puts every child before its
  // parent, which is the order the renderer sums them in.
  auto indexOf = [this](const AudioMixerGroup* g) {
    auto it = std::find(groupKeys_.begin(), groupKeys_.end(), g);
    return it != groupKeys_.end() ? static_cast<int>(it - groupKeys_.begin()) : -1;
  };
  for (AudioMixer* m : AudioMixer::All()) {
    const auto& groups = m->Groups();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      groupKeys_.push_back(it->get());
      next.groups.push_back({(*it)->Id(), -1, (*it)->Volume(), (*it)->LowpassCutoff()});
    }
  }
  for (std::size_t i = 0; i < next.groups.size(); ++i)
    if (const AudioMixerGroup* parent = groupKeys_[i]->Parent()) next.groups[i].parent = indexOf(parent);
  for (AudioSource* s : AudioSource::Live()) {
    if (!s->IsPlaying()) continue;
    AudioClip* clip = s->Clip().get();
    if (!clip) continue;
    MixVoice& v = next.voices.emplace_back();
    v.sourceId = s->Id();
    v.playId = s->PlayId();
    v.clip = clip->Data();
    v.volume = s->Volume();
    v.pitch = s->Pitch();
    v.loop = s->Loop();
    if (AudioMixerGroup* g = s->Output().get()) v.group = indexOf(g);
  }
  if (published_ && next.groups == published_->groups && next.voices == published_->voices) return;
  published_ = std::make_shared<MixState>(next);
  device_->Submit(published_);
}

void AudioSystem::TakeReports() {
  device_->TakeReports(reports_);
  if (reports_.empty()) return;
  // Both lists ascend by source id.
  const auto& live = AudioSource::Live();
  std::size_t j = 0;
  for (const VoiceReport& r : reports_) {
    while (j < live.size() && live[j]->Id() < r.sourceId) ++j;
    if (j < live.size() && live[j]->Id() == r.sourceId) live[j]->ApplyReport(r.playId, r.position, r.ended);
  }
}

}  // namespace engine
