#include "engine/audio/AudioSystem.h"

#include <cassert>
#include <cmath>
#include <unordered_map>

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
    : engine_(engine), device_(std::move(device)) {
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
  auto state = std::make_shared<MixState>();
  // A mixer's groups come parents first; walking them backwards puts every child before its
  // parent, which is the order the renderer sums them in.
  std::unordered_map<const AudioMixerGroup*, int> index;
  for (AudioMixer* m : AudioMixer::All()) {
    const auto& groups = m->Groups();
    const std::size_t first = state->groups.size();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      index[it->get()] = static_cast<int>(state->groups.size());
      state->groups.push_back({(*it)->Id(), -1, (*it)->Volume(), (*it)->LowpassCutoff()});
    }
    for (std::size_t i = first; i < state->groups.size(); ++i) {
      const AudioMixerGroup* parent = groups[groups.size() - 1 - (i - first)]->Parent();
      if (parent) state->groups[i].parent = index[parent];
    }
  }
  for (AudioSource* s : AudioSource::Live()) {
    if (!s->IsPlaying()) continue;
    AudioClip* clip = s->Clip().get();
    if (!clip) continue;
    MixVoice v;
    v.sourceId = s->Id();
    v.playId = s->PlayId();
    v.clip = clip->Data();
    v.volume = s->Volume();
    v.pitch = s->Pitch();
    v.loop = s->Loop();
    if (AudioMixerGroup* g = s->Output().get()) {
      auto it = index.find(g);
      v.group = it != index.end() ? it->second : -1;
    }
    state->voices.push_back(std::move(v));
  }
  device_->Submit(std::move(state));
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
