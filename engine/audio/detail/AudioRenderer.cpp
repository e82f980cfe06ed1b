#include "engine/audio/detail/AudioRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr double ONE = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr int MAX_VOICES = 1024;      // reserved up front so the device side does not allocate
constexpr int MAX_GROUPS = 64;

std::uint64_t FixedStep(const MixVoice& v, int rate) {
  const double pitch = v.pitch > 0 ? v.pitch : 0.0;
  return static_cast<std::uint64_t>(pitch * v.clip->sampleRate / rate * ONE + 0.5);
}

}  // namespace

AudioRenderer::AudioRenderer(int sampleRate)
    : rate_(sampleRate > 0 ? sampleRate : 48000), bypassAbove_(std::min(20000.0f, 0.45f * rate_)) {
  voices_.reserve(MAX_VOICES);
  voicesScratch_.reserve(MAX_VOICES);
  groups_.reserve(MAX_GROUPS);
  groupsScratch_.reserve(MAX_GROUPS);
  reports_.reserve(MAX_VOICES);
  posted_.reserve(MAX_VOICES);
}

// --- main thread ---

void AudioRenderer::Submit(std::shared_ptr<const MixState> state) {
  std::shared_ptr<const MixState> dropIncoming, dropRetired;  // freed after unlocking
  {
    std::lock_guard lock(mutex_);
    dropIncoming = std::exchange(incoming_, std::move(state));
    dropRetired = std::move(retired_);
  }
}

void AudioRenderer::TakeReports(std::vector<VoiceReport>& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  if (!postedFresh_) return;
  out.assign(posted_.begin(), posted_.end());
  postedFresh_ = false;
}

// --- device side ---

void AudioRenderer::TakeState() {
  {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !incoming_) return;
    // The old state goes back to the main thread to be freed, unless one is still waiting there.
    if (!retired_) retired_ = std::move(current_);
    current_ = std::move(incoming_);
  }
  Rebind();
}

void AudioRenderer::PostReports() {
  reports_.clear();
  if (current_)
    for (std::size_t i = 0; i < voices_.size(); ++i)
      reports_.push_back({voices_[i].sourceId, voices_[i].playId, voices_[i].pos / ONE, voices_[i].ended});
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // the next block reports instead
  posted_.assign(reports_.begin(), reports_.end());
  postedFresh_ = true;
}

// Carries each voice's play head and each group's filter over to the new state, matched by id.
void AudioRenderer::Rebind() {
  const MixState& s = *current_;
  voicesScratch_.clear();
  std::size_t j = 0;
  for (const MixVoice& v : s.voices) {
    while (j < voices_.size() && voices_[j].sourceId < v.sourceId) ++j;
    if (j < voices_.size() && voices_[j].sourceId == v.sourceId && voices_[j].playId == v.playId) {
      voicesScratch_.push_back(voices_[j]);
    } else {
      VoiceRun fresh;
      fresh.sourceId = v.sourceId;
      fresh.playId = v.playId;
      fresh.gain = v.volume;  // a new voice starts at its gain; the clip's own attack shapes it
      voicesScratch_.push_back(fresh);
    }
  }
  voices_.swap(voicesScratch_);

  groupsScratch_.clear();
  for (const MixGroup& g : s.groups) {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const GroupRun& r) { return r.groupId == g.groupId; });
    if (it != groups_.end()) {
      groupsScratch_.push_back(*it);
    } else {
      GroupRun fresh;
      fresh.groupId = g.groupId;
      fresh.gain = g.volume;
      groupsScratch_.push_back(fresh);
    }
  }
  groups_.swap(groupsScratch_);
}

void AudioRenderer::Render(float* out, int frames) {
  TakeState();
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(std::max(frames, 0)));
  if (current_) {
    const MixState& s = *current_;
    for (int done = 0; done < frames;) {
      const int n = std::min(BLOCK, frames - done);
      float* dst = out + 2 * done;
      for (auto& g : groups_) std::memset(g.buffer, 0, sizeof(float) * 2 * n);
      for (std::size_t i = 0; i < s.voices.size(); ++i) {
        const MixVoice& v = s.voices[i];
        const bool toGroup = v.group >= 0 && v.group < static_cast<int>(groups_.size());
        AddVoice(v, voices_[i], toGroup ? groups_[v.group].buffer : dst, n);
      }
      for (std::size_t i = 0; i < s.groups.size(); ++i) {
        const MixGroup& g = s.groups[i];
        const bool toParent = g.parent > static_cast<int>(i) && g.parent < static_cast<int>(groups_.size());
        AddGroup(g, groups_[i], toParent ? groups_[g.parent].buffer : dst, n);
      }
      done += n;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
  PostReports();
}

namespace {

// Mixes n frames of a clip's samples `s` (floats, or 16-bit scaled by `unit`) into dst from play
// head p, interpolating between frames. Returns the play head after them; sets `ended` when a
// clip without loop ran out.
template <class T>
std::uint64_t MixSamples(const T* s, float unit, int ch, std::uint64_t frames, const MixVoice& v, std::uint64_t step,
                         std::uint64_t p, float g, float dg, float* dst, int n, bool& ended) {
  const std::uint64_t end = frames << 32;
  const std::uint64_t lastSafe = (frames - 1) << 32;  // below this, frame idx + 1 exists
  auto at = [&](std::uint64_t i) { return static_cast<float>(s[i]) * unit; };
  int i = 0;
  while (i < n) {
    if (p >= end) {
      if (!v.loop) {
        ended = true;
        break;
      }
      p %= end;
    }
    // Frames that can be interpolated without looking past the clip's last frame.
    int k = n - i;
    if (p >= lastSafe) {
      k = 0;
    } else {
      const std::uint64_t room = (lastSafe - p + step - 1) / step;
      if (room < static_cast<std::uint64_t>(k)) k = static_cast<int>(room);
    }
    float* o = dst + 2 * i;
    if (ch == 1) {
      for (int j = 0; j < k; ++j) {
        const std::uint64_t idx = p >> 32;
        const float f = static_cast<float>(static_cast<std::uint32_t>(p)) * (1.0f / 4294967296.0f);
        const float a = at(idx), b = at(idx + 1);
        const float x = (a + (b - a) * f) * g;
        o[2 * j] += x;
        o[2 * j + 1] += x;
        g += dg;
        p += step;
      }
    } else {
      for (int j = 0; j < k; ++j) {
        const std::uint64_t idx = 2 * (p >> 32);
        const float f = static_cast<float>(static_cast<std::uint32_t>(p)) * (1.0f / 4294967296.0f);
        const float l0 = at(idx), r0 = at(idx + 1), l1 = at(idx + 2), r1 = at(idx + 3);
        o[2 * j] += (l0 + (l1 - l0) * f) * g;
        o[2 * j + 1] += (r0 + (r1 - r0) * f) * g;
        g += dg;
        p += step;
      }
    }
    i += k;
    if (i < n && p >= lastSafe && p < end) {
      // The last stretch of the clip leans towards its first frame when looping.
      const std::uint64_t idx = frames - 1;
      const float f = static_cast<float>(static_cast<std::uint32_t>(p)) * (1.0f / 4294967296.0f);
      for (int c = 0; c < 2; ++c) {
        const int sc = ch == 1 ? 0 : c;
        const float a = at(idx * static_cast<std::uint64_t>(ch) + static_cast<std::uint64_t>(sc));
        const float b = v.loop ? at(static_cast<std::uint64_t>(sc)) : a;
        dst[2 * i + c] += (a + (b - a) * f) * g;
      }
      g += dg;
      p += step;
      ++i;
    }
  }
  return p;
}

}  // namespace

void AudioRenderer::AddVoice(const MixVoice& v, VoiceRun& run, float* dst, int n) {
  if (run.ended) return;
  const ClipData& clip = *v.clip;
  if (clip.pending) {  // being made: the voice waits at its start, silent
    run.gain = v.volume;
    return;
  }
  const std::uint64_t frames = clip.Frames();
  if (frames == 0) {
    run.ended = true;
    return;
  }
  const std::uint64_t step = FixedStep(v, rate_);
  if (step == 0) {  // pitch 0 holds the voice where it is, silent
    run.gain = v.volume;
    return;
  }
  const float dg = (v.volume - run.gain) / static_cast<float>(n);
  bool ended = false;
  run.pos =
      clip.pcm
          ? MixSamples(clip.pcm, 1.0f / 32768.0f, clip.channels, frames, v, step, run.pos, run.gain, dg, dst, n, ended)
          : MixSamples(clip.samples.data(), 1.0f, clip.channels, frames, v, step, run.pos, run.gain, dg, dst, n, ended);
  run.ended = ended;
  run.gain = v.volume;
}

void AudioRenderer::AddGroup(const MixGroup& g, GroupRun& run, float* dst, int n) {
  const bool bypass = g.lowpassCutoff >= bypassAbove_;
  if (!bypass) {
    if (g.lowpassCutoff != run.cutoff) {
      run.coefficients = LowpassCoefficients::For(g.lowpassCutoff, static_cast<float>(rate_));
      run.cutoff = g.lowpassCutoff;
    }
    if (run.bypass) {
      // Entering the filter from a bypass: start as if it had been passing this level all along.
      const LowpassCoefficients& k = run.coefficients;
      for (int c = 0; c < 2; ++c) {
        const float x = run.buffer[c];
        run.filter[c].z2 = (k.b2 - k.a2) * x;
        run.filter[c].z1 = (k.b1 - k.a1) * x + run.filter[c].z2;
      }
    }
    run.filter[0].Process(run.coefficients, run.buffer, n, 2);
    run.filter[1].Process(run.coefficients, run.buffer + 1, n, 2);
  }
  run.bypass = bypass;
  float gain = run.gain;
  const float dg = (g.volume - run.gain) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    dst[2 * i] += run.buffer[2 * i] * gain;
    dst[2 * i + 1] += run.buffer[2 * i + 1] * gain;
    gain += dg;
  }
  run.gain = g.volume;
}

void AudioRenderer::Skip(double seconds) {
  TakeState();
  if (current_ && seconds > 0) {
    const MixState& s = *current_;
    for (std::size_t i = 0; i < s.voices.size(); ++i) {
      const MixVoice& v = s.voices[i];
      VoiceRun& run = voices_[i];
      run.gain = v.volume;
      if (run.ended || v.clip->pending) continue;  // a clip being made holds its voice at the start
      const double frames = static_cast<double>(v.clip->Frames());
      if (frames <= 0) {
        run.ended = true;
        continue;
      }
      const double pitch = v.pitch > 0 ? v.pitch : 0.0;
      double pos = run.pos / ONE + pitch * v.clip->sampleRate * seconds;
      if (pos >= frames) {
        if (v.loop) {
          pos = std::fmod(pos, frames);
        } else {
          pos = frames;
          run.ended = true;
        }
      }
      run.pos = static_cast<std::uint64_t>(pos * ONE);
    }
  }
  PostReports();
}

}  // namespace engine
