#pragma once
// Leaderboards: the rank indexes of all boards, kept in step with the store.
//
// Each board's index is loaded from the store on first use and then caught up before every read
// and after every write by reading the rows whose seq is past the last one seen. Rows change in
// seq order (the store serialises a board's writes), so several server processes sharing one
// PostgreSQL database each see every write, their own and the others'.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/core/RankIndex.h"
#include "server/core/Store.h"

namespace server {

/// An entry with its 0-based rank.
struct RankedEntry {
  RankedScore score;
  std::size_t rank = 0;
};

class Leaderboards {
 public:
  explicit Leaderboards(Store& store) : store_(store) {}

  /// Stores the player's score (the best is kept) and returns the player's entry after it.
  RankedEntry Submit(const std::string& board, const std::string& playerId, double score, std::int64_t now);
  /// The player's entry, or none.
  std::optional<RankedEntry> Entry(const std::string& board, const std::string& playerId);
  /// Up to `limit` entries from rank `offset` on, and the number of entries on the board.
  std::vector<RankedEntry> Page(const std::string& board, std::size_t offset, std::size_t limit, std::size_t& total);
  /// True when the board has been used in this process.
  bool Has(const std::string& board);
  /// Number of boards loaded so far.
  std::size_t BoardCount();

 private:
  struct Board {
    std::mutex mutex;
    RankIndex index;
    std::int64_t lastSeq = 0;
  };
  Board& Get(const std::string& board);
  void CatchUp(const std::string& name, Board& board);

  Store& store_;
  std::mutex mapMutex_;
  std::map<std::string, std::unique_ptr<Board>> boards_;
};

}  // namespace server
