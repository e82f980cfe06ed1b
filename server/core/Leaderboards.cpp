/*
 * Answers rank queries from one in-memory index per board, after pulling the board's newer rows
 * from the store. Submit, Entry and Page each fetch the board, lock its mutex, run CatchUp and
 * only then read the index; Submit writes to the store before that. The map has its own lock, held
 * just for the lookup, so a long catch-up on one board does not hold up finding another.
 */
#include "server/core/Leaderboards.h"

namespace server {
namespace {

constexpr std::size_t kCatchUpChunk = 10000;

}  // namespace

Leaderboards::Board& Leaderboards::Get(const std::string& board) {
  std::lock_guard lock(mapMutex_);
  auto& slot = boards_[board];
  if (!slot) slot = std::make_unique<Board>();
  // The reference outlives the lock because boards are held by pointer and never removed from the
  // map.
  return *slot;
}

bool Leaderboards::Has(const std::string& board) {
  std::lock_guard lock(mapMutex_);
  return boards_.count(board) != 0;
}

std::size_t Leaderboards::BoardCount() {
  std::lock_guard lock(mapMutex_);
  return boards_.size();
}

// The caller must hold board.mutex, as this changes both the index and lastSeq.
void Leaderboards::CatchUp(const std::string& name, Board& board) {
  for (;;) {
    std::vector<ScoreRow> rows = store_.ScoresSince(name, board.lastSeq, kCatchUpChunk);
    for (const ScoreRow& row : rows) {
      board.index.Put(RankedScore{row.playerId, row.score, row.achievedAt});
      board.lastSeq = row.seq;
    }
    // A short chunk means the end was reached. A full one may have more behind it: 25000 new rows
    // take reads of 10000, 10000 and 5000.
    if (rows.size() < kCatchUpChunk) return;
  }
}

RankedEntry Leaderboards::Submit(const std::string& board, const std::string& playerId, double score,
                                 std::int64_t now) {
  Board& b = Get(board);
  std::lock_guard lock(b.mutex);
  store_.SubmitScore(board, playerId, score, now);
  CatchUp(board, b);
  // The row was committed before the catch-up, so the index holds it now.
  return RankedEntry{*b.index.Find(playerId), *b.index.RankOf(playerId)};
}

std::optional<RankedEntry> Leaderboards::Entry(const std::string& board, const std::string& playerId) {
  Board& b = Get(board);
  std::lock_guard lock(b.mutex);
  CatchUp(board, b);
  auto found = b.index.Find(playerId);
  if (!found) return std::nullopt;
  return RankedEntry{*found, *b.index.RankOf(playerId)};
}

std::vector<RankedEntry> Leaderboards::Page(const std::string& board, std::size_t offset, std::size_t limit,
                                            std::size_t& total) {
  Board& b = Get(board);
  std::lock_guard lock(b.mutex);
  CatchUp(board, b);
  total = b.index.Size();
  std::vector<RankedEntry> out;
  std::size_t rank = offset;
  for (RankedScore& s : b.index.Range(offset, limit)) out.push_back(RankedEntry{std::move(s), rank++});
  return out;
}

}  // namespace server
