/*
 * Limits requests with one token bucket per key, refilled lazily from the time passed when the key
 * is next used. Take runs Prune first, under the same mutex.
 */
#include "server/core/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

// Past this many keys, buckets that have filled up again are dropped (they hold no state worth keeping).
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

void RateLimiter::Prune(std::int64_t nowMicros) {
  if (buckets_.size() <= kPruneAbove || nowMicros - lastPrune_ < 1'000'000) return;
  lastPrune_ = nowMicros;
  // Time for an empty bucket to fill: burst 30 at 10 a second takes 3 s. A bucket idle that long
  // equals a new one, so dropping it changes no answer.
  const double fullAfter = def_.burst / def_.perSecond * 1e6;
  std::erase_if(buckets_, [&](const auto& kv) { return static_cast<double>(nowMicros - kv.second.at) >= fullAfter; });
}

int RateLimiter::Take(const std::string& key, std::int64_t nowMicros) {
  if (def_.perSecond <= 0) return 0;
  std::lock_guard lock(mutex_);
  Prune(nowMicros);
  auto [it, inserted] = buckets_.try_emplace(key, Bucket{def_.burst, nowMicros});
  Bucket& b = it->second;
  if (!inserted) {
    // A clock that steps back counts as no time passed.
    double elapsed = static_cast<double>(std::max<std::int64_t>(0, nowMicros - b.at)) / 1e6;
    b.tokens = std::min(def_.burst, b.tokens + elapsed * def_.perSecond);
    b.at = std::max(b.at, nowMicros);
  }
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  // With 0.25 tokens at 0.5 a second, 0.75 / 0.5 = 1.5 is rounded up to 2 s.
  return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / def_.perSecond)));
}

}  // namespace server
