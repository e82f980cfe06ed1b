/*
 * Builds a repeatable benchmark board from arithmetic alone, so the same size gives the same
 * players, seed scores and writes on each run. Applying a write changes only the best scores and
 * marks the ranking stale; the next expected entry or page sorts again before answering. The
 * digests reduce an answer to 64 bits, so a side's answer can be compared with the expected one.
 */
#include "bench/services/BoardModel.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace bench {
namespace {

constexpr char kBase32[] = "abcdefghijklmnopqrstuvwxyz234567";

// Stateless: a draw depends only on its input, which lets Next() be const and return the same
// write until ApplyNext() moves on.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15u;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
  return x ^ (x >> 31);
}

// FNV-1a, fed field by field.
struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325u;
  void Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3u;
  }
  void Add(const std::string& s) { Add(s.data(), s.size() + 1); }  // with its terminator, so fields cannot run together
  template <class T>
  void AddValue(T v) {
    Add(&v, sizeof v);
  }
};

void AddEntry(Fnv& f, const server::Entry& e) {
  f.Add(e.playerId);
  f.Add(e.name);
  f.AddValue(e.rank);
  f.AddValue(e.score);
}

}  // namespace

BoardModel::BoardModel(std::size_t size) {
  // A size of zero would make the modulo in Next() undefined; the upper bound also keeps each
  // index within the 32 bits of order_ and rankOf_.
  if (size == 0 || size > kMaxSize) throw std::invalid_argument("a benchmark board holds 1 to 1e6 players");
  best_.resize(size);
  for (std::size_t i = 0; i < size; ++i) best_[i] = SeedScore(i);
}

// Writes five bits per digit from the right, padding with 'a': 33 is 1 * 32 + 1, so its id ends in
// "bb".
std::string BoardModel::PlayerId(std::size_t i) {
  std::string id(14, 'a');
  id[0] = 'p';
  for (std::size_t k = 13; k >= 1; --k) {
    id[k] = kBase32[i & 31];
    i >>= 5;
  }
  return id;
}

std::size_t BoardModel::PlayerIndex(const std::string& id) {
  if (id.size() != 14 || id[0] != 'p') throw std::runtime_error("not a benchmark player id: " + id);
  std::size_t i = 0;
  for (std::size_t k = 1; k < 14; ++k) {
    const char* at = std::strchr(kBase32, id[k]);
    // strchr also matches the terminator, so a zero byte inside the id is caught by the second
    // test.
    if (!at || !*at) throw std::runtime_error("not a benchmark player id: " + id);
    i = (i << 5) | static_cast<std::size_t>(at - kBase32);
  }
  return i;
}

std::string BoardModel::PlayerName(std::size_t i) { return "Glider-" + PlayerId(i).substr(1); }

// 2654435761 is odd and not a multiple of 5, so i -> i * it mod 1e6 is one to one below 1e6.
double BoardModel::SeedScore(std::size_t i) { return static_cast<double>((i * 2654435761u) % 1'000'000u); }

ScheduledWrite BoardModel::Next() const {
  if (writes_ >= kMaxWrites) throw std::length_error("the benchmark's write schedule is used up");
  const std::uint64_t k = writes_;
  // The fraction (k + 1) / 2^20 is exact beside a whole part below 2^21, and tells writes apart.
  const double whole = static_cast<double>(SplitMix(2 * k + 2) % 2'000'000u);
  // Inputs 2k + 1 and 2k + 2 are never shared between draws. The fraction is never zero, so a
  // write cannot tie a whole seed score.
  return ScheduledWrite{static_cast<std::size_t>(SplitMix(2 * k + 1) % best_.size()),
                        whole + static_cast<double>(k + 1) / static_cast<double>(1u << 20)};
}

double BoardModel::ApplyNext() {
  const ScheduledWrite w = Next();
  ++writes_;
  double& best = best_[w.player];
  if (w.score > best) {
    best = w.score;
    // A write that does not beat the best leaves the ranking valid, so no new sort is needed.
    sorted_ = false;
  }
  return best;
}

void BoardModel::Sort() {
  if (sorted_) return;
  order_.resize(best_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return best_[a] > best_[b]; });
  rankOf_.resize(best_.size());
  // Inverts order_: with order_ {2, 0, 1}, player 2 gets rank 0 and player 0 rank 1.
  for (std::size_t r = 0; r < order_.size(); ++r) rankOf_[order_[r]] = static_cast<std::uint32_t>(r);
  sorted_ = true;
}

server::Entry BoardModel::ExpectedEntry(std::size_t player) {
  Sort();
  return server::Entry{PlayerId(player), PlayerName(player), rankOf_[player], best_[player]};
}

server::Page BoardModel::ExpectedPage(std::int64_t offset, std::int64_t limit) {
  Sort();
  server::Page page;
  page.total = static_cast<std::int64_t>(order_.size());
  // Ranks count from 0. An offset at or past the total gives no entries but still the total; a
  // negative one is outside the contract, as r indexes order_.
  for (std::int64_t r = offset; r < offset + limit && r < page.total; ++r) {
    const std::uint32_t p = order_[static_cast<std::size_t>(r)];
    page.entries.push_back(server::Entry{PlayerId(p), PlayerName(p), r, best_[p]});
  }
  return page;
}

std::uint64_t Digest(const server::Entry& entry) {
  Fnv f;
  AddEntry(f, entry);
  return f.h;
}

std::uint64_t Digest(const server::Page& page) {
  Fnv f;
  f.AddValue(page.total);
  for (const server::Entry& e : page.entries) AddEntry(f, e);
  return f.h;
}

}  // namespace bench
