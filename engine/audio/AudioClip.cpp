/*
 * Holds a clip's samples behind a shared slot whose data pointer is swapped atomically, so readers
 * see either the old data or the new, complete. Clips built from samples fill the slot at once.
 * Cached first tries the cache file; failing that, it publishes a pending placeholder and queues a
 * job that makes the samples, stores them as a file and swaps in the mapped result, or the
 * in-memory samples when the file cannot be used.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

#include "engine/audio/detail/SoundCache.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/detail/MainThread.h"

namespace engine {
namespace {

bool ValidFormat(int channels, int sampleRate) {
  return (channels == 1 || channels == 2) && sampleRate >= 1000 && sampleRate <= 384000;
}

// A warning from the worker, said on the main thread (the log is not shared with workers).
void WarnLater(std::string text) {
  MainThread::Post([text = std::move(text)] { Log::Warning(text); });
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : DataAsset(std::move(name)), slot_(std::make_shared<Slot>()) {
  auto d = std::make_shared<ClipData>();
  // Stereo needs an even count: 5 samples in 2 channels would leave half a frame and make the clip
  // invalid.
  const bool valid =
      ValidFormat(channels, sampleRate) && samples.size() % static_cast<std::size_t>(channels == 2 ? 2 : 1) == 0;
  assert(valid && "a clip has 1 or 2 channels, a sane rate and whole frames");
  if (valid) {
    d->samples = std::move(samples);
    d->channels = channels;
    d->sampleRate = sampleRate;
  }
  // Rejected input still stores a ClipData, the default empty one, so Data() is not null for the
  // accessors that dereference it.
  slot_->data.store(std::move(d));
}

AudioClip::AudioClip(std::string name, std::shared_ptr<Slot> slot)
    : DataAsset(std::move(name)), slot_(std::move(slot)) {}

double AudioClip::Length() const {
  // One snapshot supplies both frames and rate; two Data() calls could straddle the worker's swap.
  const auto d = Data();
  return static_cast<double>(d->Frames()) / d->sampleRate;
}

std::unique_ptr<AudioClip> AudioClip::Cached(ClipRecipe recipe) {
  assert(ValidFormat(recipe.channels, recipe.sampleRate) && recipe.make && "a recipe needs a format and a maker");
  auto slot = std::make_shared<Slot>();
  std::unique_ptr<AudioClip> clip(new AudioClip(recipe.name, slot));
  const std::filesystem::path path = Files::DataFolder() / "sounds" / (recipe.name + ".pcm");
  std::string error;
  if (auto cached = detail::LoadSoundFile(path, recipe.version, recipe.channels, recipe.sampleRate, error)) {
    slot->data.store(std::move(cached));
    return clip;
  }
  if (!error.empty())
    Log::Warning("The cached sound " + path.string() + " cannot be used (" + error + "): it is made again");
  auto pending = std::make_shared<ClipData>();
  // The placeholder already carries the final format, with a fallback that keeps the channel count
  // and rate non-zero for later divisions.
  pending->channels = ValidFormat(recipe.channels, recipe.sampleRate) ? recipe.channels : 1;
  pending->sampleRate = ValidFormat(recipe.channels, recipe.sampleRate) ? recipe.sampleRate : 48000;
  pending->pending = true;
  slot->data.store(pending);
  // The job owns the slot, not the clip, so the clip may be destroyed before the job finishes.
  detail::ClipMaker::Instance().Add([slot, path, recipe = std::move(recipe), format = *pending] {
    std::vector<float> samples = recipe.make ? recipe.make() : std::vector<float>{};
    // Drops a trailing partial frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(format.channels));
    // Kept as a file and played from it; if it cannot be written, played from memory.
    std::string why;
    try {
      std::filesystem::create_directories(path.parent_path());
      Files::WriteAtomic(path, detail::SoundFileBytes(recipe.version, format.channels, format.sampleRate, samples));
      // The samples are still held here, so a failed write or load can fall through to the
      // in-memory clip.
      if (auto mapped = detail::LoadSoundFile(path, recipe.version, format.channels, format.sampleRate, why)) {
        slot->data.store(std::move(mapped));
        return;
      }
    } catch (const std::exception& e) {
      why = e.what();
    }
    WarnLater("The sound " + recipe.name + " cannot be kept in " + path.string() + " (" + why +
              "): it is played from memory");
    auto made = std::make_shared<ClipData>();
    made->samples = std::move(samples);
    made->channels = format.channels;
    made->sampleRate = format.sampleRate;
    slot->data.store(std::move(made));
  });
  return clip;
}

void AudioClip::WaitUntilMade() { detail::ClipMaker::Instance().WaitIdle(); }

}  // namespace engine
