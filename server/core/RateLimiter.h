#pragma once
// RateLimiter: token buckets by key (an address or a player), refilled with time.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

struct RateLimitDef {
  double perSecond = 0;  ///< refill rate in requests per second; 0 turns the limit off
  double burst = 0;      ///< requests allowed at once after a quiet spell
};

class RateLimiter {
 public:
  explicit RateLimiter(RateLimitDef def) : def_(def) {}

  /// Takes one request from `key`'s bucket at `nowMicros`. Returns 0 when it may go on, else the
  /// whole seconds (at least 1) after which a request will pass again.
  int Take(const std::string& key, std::int64_t nowMicros);

 private:
  struct Bucket {
    double tokens;
    std::int64_t at;
  };
  void Prune(std::int64_t nowMicros);

  RateLimitDef def_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::int64_t lastPrune_ = 0;
};

}  // namespace server
