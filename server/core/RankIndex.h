#pragma once
// RankIndex: one leaderboard's entries in memory, in an order-statistic tree, so a rank or a
// page at any offset costs O(log n) instead of a scan of everything above it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// An entry in rank order: score descending, then earlier achievement, then player id.
struct RankedScore {
  std::string playerId;
  double score = 0;
  std::int64_t achievedAt = 0;
};

class RankIndex {
 public:
  RankIndex();
  ~RankIndex();
  RankIndex(const RankIndex&) = delete;
  RankIndex& operator=(const RankIndex&) = delete;

  /// Sets a player's entry, replacing the one it had.
  void Put(const RankedScore& entry);
  /// The player's entry, if any.
  std::optional<RankedScore> Find(const std::string& playerId) const;
  /// 0-based rank of the player's entry, if any. O(log n).
  std::optional<std::size_t> RankOf(const std::string& playerId) const;
  /// Up to `limit` entries from rank `offset` on. O(log n + limit).
  std::vector<RankedScore> Range(std::size_t offset, std::size_t limit) const;
  /// Number of entries.
  std::size_t Size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
