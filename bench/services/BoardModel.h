#pragma once
// BoardModel: the services benchmark's data and what a board must answer after it. Every side
// (our stores, Redis) is seeded with the same players, names and scores and is sent the same
// schedule of score writes; the model follows the schedule so each answer can be checked.
// All scores are distinct, so no side's tie order can make a right answer look wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/core/Service.h"

namespace bench {

/// One score write of the schedule.
struct ScheduledWrite {
  std::size_t player = 0;  ///< index of the player, below the board's size
  double score = 0;        ///< below 2e6, with a fraction no other write and no seed has
};

class BoardModel {
 public:
  /// Boards are at most this big: seed scores are distinct up to here.
  static constexpr std::size_t kMaxSize = 1'000'000;
  /// The schedule is this long: write fractions are distinct up to here.
  static constexpr std::uint64_t kMaxWrites = (1u << 20) - 1;

  /// A board of `size` players (1 to kMaxSize), each holding its seed score.
  explicit BoardModel(std::size_t size);

  /// Player i's id: "p" and 13 base32 digits, as the server makes them.
  static std::string PlayerId(std::size_t i);
  /// Player i's index, parsed back from its id.
  static std::size_t PlayerIndex(const std::string& id);
  /// Player i's name as the seeding gives it: "Glider-" and the id without its "p".
  static std::string PlayerName(std::size_t i);
  /// Player i's seed score: a whole number below 1e6, distinct for every i below kMaxSize.
  static double SeedScore(std::size_t i);

  std::size_t Size() const { return best_.size(); }
  /// Writes of the schedule applied so far.
  std::uint64_t Writes() const { return writes_; }
  /// The next write of the schedule.
  ScheduledWrite Next() const;
  /// Applies the next write (the best is kept) and returns the player's best after it. O(1).
  double ApplyNext();

  /// What a side must answer for player i's entry. Re-sorts the board after writes: O(n log n) once.
  server::Entry ExpectedEntry(std::size_t player);
  /// What a side must answer for a page. Re-sorts the board after writes.
  server::Page ExpectedPage(std::int64_t offset, std::int64_t limit);

 private:
  void Sort();

  std::vector<double> best_;
  std::vector<std::uint32_t> order_;   // player indices in rank order
  std::vector<std::uint32_t> rankOf_;  // by player index
  std::uint64_t writes_ = 0;
  bool sorted_ = false;
};

/// A digest of an answer: equal answers give equal digests.
std::uint64_t Digest(const server::Entry& entry);
/// A digest of a page, its total and its entries in order.
std::uint64_t Digest(const server::Page& page);

}  // namespace bench
