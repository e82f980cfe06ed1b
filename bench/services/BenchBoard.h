#pragma once
// BenchBoard: one leaderboard as the services benchmark drives it, whatever keeps it. Each side
// answers with the game services' own entry and page types, so all sides are checked alike.
#include <cstdint>
#include <string>

#include "server/core/Service.h"

namespace bench {

class BenchBoard {
 public:
  virtual ~BenchBoard() = default;
  /// Keeps `score` as the player's best if it beats it; the player's entry (with name) after it.
  virtual server::Entry Submit(const std::string& playerId, double score) = 0;
  /// The player's entry with rank and name.
  virtual server::Entry Find(const std::string& playerId) = 0;
  /// `limit` entries from rank `offset` on, with names, and the board's total.
  virtual server::Page Scores(std::int64_t offset, std::int64_t limit) = 0;
};

}  // namespace bench
