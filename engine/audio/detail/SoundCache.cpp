/*
 * Turns clips into cache files and back, and runs queued jobs on one background thread.
 * SoundFileBytes lays out the same fields, in the same order, that ParseSoundFile checks one by
 * one, so the two must change together. LoadSoundFile parses a small header read first, compares
 * it with what the caller wants, and only then maps the file; the clip it returns points into that
 * mapping and keeps it alive. ClipMaker shares a mutex-guarded State between its callers and its
 * worker thread.
 */
#include "engine/audio/detail/SoundCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/detail/MainThread.h"

namespace engine::detail {
namespace {

// The samples are read in place from the mapped file.
static_assert(std::endian::native == std::endian::little, "cache files hold little-endian samples");

constexpr char MAGIC[8] = {'R', 'W', 'P', 'C', 'M', '0', '1', '\n'};
// Longest clip a cache file may hold: ten minutes of stereo at the highest rate.
constexpr std::uint64_t MAX_SAMPLES = 600ull * 384000 * 2;

// Copies one value out and moves `at` past it; on failure both stay untouched. `at` must not
// exceed the size, or the unsigned subtraction wraps. memcpy is needed because fields after the
// version text can fall on any alignment.
template <class T>
bool Read(std::span<const std::uint8_t> bytes, std::size_t& at, T& out) {
  if (bytes.size() - at < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

// Appends the value's bytes as they lie in memory, so the argument's type sets the field width.
// Callers cast for that reason.
template <class T>
void Write(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Samples start on an 8-byte boundary, so the mapped 16-bit samples are aligned.
std::size_t Aligned(std::size_t at) { return (at + 7) & ~std::size_t{7}; }

}  // namespace

bool ParseSoundFile(std::span<const std::uint8_t> bytes, std::uint64_t fileSize, SoundFileHeader& h,
                    std::string& error) {
  std::size_t at = 0;
  if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "not a sound cache file";
    return false;
  }
  at = sizeof MAGIC;
  std::uint32_t versionBytes = 0, channels = 0, rate = 0;
  std::uint64_t frames = 0;
  // The length is checked against the bytes that remain before it is used, so the text below
  // cannot run past the span.
  if (!Read(bytes, at, versionBytes) || versionBytes > MAX_VERSION_BYTES || bytes.size() - at < versionBytes) {
    error = "its version is cut short or too long";
    return false;
  }
  h.version.assign(reinterpret_cast<const char*>(bytes.data() + at), versionBytes);
  at += versionBytes;
  if (!Read(bytes, at, channels) || !Read(bytes, at, rate) || !Read(bytes, at, frames)) {
    error = "its header is cut short";
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = "it has " + std::to_string(channels) + " channels";
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    error = "its sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  // Dividing the limit avoids an overflow that multiplying a huge frame count could cause. Stereo
  // may have up to 230,400,000 frames, which also keeps sampleBytes below within range.
  if (frames > MAX_SAMPLES / channels) {
    error = "it claims " + std::to_string(frames) + " frames";
    return false;
  }
  // With a 5-byte version the fields end at 8 + 4 + 5 + 4 + 4 + 8 = 33, so the samples begin at
  // 40. The rest of the file must match exactly: a truncated file and one with extra bytes are
  // both refused.
  at = Aligned(at);
  const std::uint64_t sampleBytes = frames * channels * 2;
  if (at > fileSize || fileSize - at != sampleBytes) {
    error = "it holds " + std::to_string(fileSize > at ? fileSize - at : 0) + " bytes of samples, not " +
            std::to_string(sampleBytes);
    return false;
  }
  h.channels = static_cast<int>(channels);
  h.sampleRate = static_cast<int>(rate);
  h.frames = frames;
  h.dataOffset = at;
  return true;
}

std::shared_ptr<const ClipData> LoadSoundFile(const std::filesystem::path& path, const std::string& version,
                                              int channels, int sampleRate, std::string& error) {
  error.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) error = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    error = "it cannot be read";
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // The header on its own: touching it through the mapping could page in more than it.
  std::uint8_t head[MAX_HEADER_BYTES];
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  SoundFileHeader h;
  // The test for a failed read comes first, so a negative count is never turned into a huge span
  // size.
  if (got < 0 || !ParseSoundFile(std::span<const std::uint8_t>(head, static_cast<std::size_t>(got)), size, h, error)) {
    if (got < 0) error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  // A valid file of another version or format gives null with `error` still empty, just like a
  // missing one.
  if (h.version != version || h.channels != channels || h.sampleRate != sampleRate) {
    ::close(fd);
    return nullptr;
  }
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping stays
  if (mapped == MAP_FAILED) {
    error = std::strerror(errno);
    return nullptr;
  }
  ::madvise(mapped, size, MADV_SEQUENTIAL);  // played from start to end: read ahead, drop behind
  // Owning the mapping from here on means it is released even if making the clip throws. The
  // deleter carries the size because munmap needs it.
  std::shared_ptr<const void> mapping(mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapped), size);
  auto d = std::make_shared<ClipData>();
  d->channels = h.channels;
  d->sampleRate = h.sampleRate;
  // Valid only while the mapping is held, so copying this pointer alone does not keep the samples.
  d->pcm = reinterpret_cast<const std::int16_t*>(bytes.data() + h.dataOffset);
  d->pcmSamples = static_cast<std::size_t>(h.frames) * static_cast<std::size_t>(h.channels);
  d->mapping = std::move(mapping);
  return d;
}

std::string SoundFileBytes(const std::string& version, int channels, int sampleRate,
                           const std::vector<float>& samples) {
  std::string out(MAGIC, sizeof MAGIC);
  // Length and text are cut at the same limit, so they agree.
  Write(out, static_cast<std::uint32_t>(std::min(version.size(), MAX_VERSION_BYTES)));
  out.append(version, 0, MAX_VERSION_BYTES);
  Write(out, static_cast<std::uint32_t>(channels));
  Write(out, static_cast<std::uint32_t>(sampleRate));
  // `channels` must not be zero, and the sample count must be a multiple of it, or the frame count
  // will not match the bytes written.
  Write(out, static_cast<std::uint64_t>(samples.size() / static_cast<std::size_t>(channels)));
  out.resize(Aligned(out.size()), '\0');
  out.reserve(out.size() + 2 * samples.size());
  for (float s : samples) {
    // NaN and infinities become silence. The scale is symmetric: 1 gives 32767, -1 gives -32767,
    // and 0.5 gives 16383.5, rounded to 16384.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    Write(out, static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return out;
}

// `busy` covers a job that has left the queue but not finished. `changed` wakes both the worker
// and WaitIdle callers, hence notify_all throughout.
struct ClipMaker::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> jobs;
  bool busy = false, stop = false;
  std::thread thread;
};

ClipMaker& ClipMaker::Instance() {
  // Made after the main thread's queue, which the jobs post to, so it is gone (and its thread
  // joined) before the queue goes. What the jobs use of their own must outlive it too.
  static const bool queue = (MainThread::IsMainThread(), true);
  static ClipMaker maker;
  (void)queue;
  return maker;
}

ClipMaker::~ClipMaker() {
  if (!state_) return;
  {
    // Setting `stop` under the lock keeps the worker from missing it between its test and its
    // sleep. The lock must be gone before the join, as the worker needs it to leave.
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
    state_->jobs.clear();
  }
  state_->changed.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

void ClipMaker::Add(std::function<void()> job) {
  if (!state_) state_ = std::make_shared<State>();
  std::lock_guard lock(state_->mutex);
  state_->jobs.push_back(std::move(job));
  // True only until the first job, so there is one worker. It holds its own reference to the state
  // and blocks on the mutex until Add returns.
  if (!state_->thread.joinable())
    state_->thread = std::thread([s = state_] {
      std::unique_lock lock(s->mutex);
      for (;;) {
        s->changed.wait(lock, [&] { return s->stop || !s->jobs.empty(); });
        if (s->stop) return;
        auto job = std::move(s->jobs.front());
        s->jobs.pop_front();
        s->busy = true;
        // Jobs run unlocked so that others, or the job itself, can call Add meanwhile. An
        // exception escaping a job would terminate the process.
        lock.unlock();
        job();
        lock.lock();
        s->busy = false;
        s->changed.notify_all();
      }
    });
  state_->changed.notify_all();
}

// An empty queue is not enough, since the last job may still be running. Calling this from within
// a job would hang, because `busy` stays true until that job returns.
void ClipMaker::WaitIdle() {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->jobs.empty() && !state_->busy; });
}

}  // namespace engine::detail
