/*
 * Holds a board's entries twice: in a tree sorted by rank and in a hash map from player to score
 * and time. Put updates both together, and RankOf takes the player's values from the map to
 * rebuild the exact key it looks for in the tree. There is no locking here, so callers must
 * serialise access.
 */
#include "server/core/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <unordered_map>
#include <utility>

namespace server {
namespace {

struct Key {
  double score;
  std::int64_t achievedAt;
  std::string playerId;
};

// The player id as last tie-break keeps keys of different players distinct; without it the tree
// would drop the second of two entries equal in score and time. With scores 50 at time 200, 50 at
// time 100 and 60 at time 300, the order is 60, then 50 at 100, then 50 at 200. A NaN score would
// break this ordering.
struct RankOrder {
  bool operator()(const Key& a, const Key& b) const {
    if (a.score != b.score) return a.score > b.score;
    if (a.achievedAt != b.achievedAt) return a.achievedAt < b.achievedAt;
    return a.playerId < b.playerId;
  }
};

// libstdc++'s red-black tree with subtree sizes: order_of_key and find_by_order in O(log n).
using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, RankOrder, __gnu_pbds::rb_tree_tag,
                              __gnu_pbds::tree_order_statistics_node_update>;

}  // namespace

struct RankIndex::Impl {
  Tree tree;
  std::unordered_map<std::string, std::pair<double, std::int64_t>> byPlayer;
};

RankIndex::RankIndex() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
RankIndex::~RankIndex() = default;

void RankIndex::Put(const RankedScore& entry) {
  auto [it, inserted] = impl_->byPlayer.try_emplace(entry.playerId, entry.score, entry.achievedAt);
  if (!inserted) {
    // The old key must be erased using the old values, before the map is overwritten; otherwise
    // the stale entry would stay in the tree and the player would be counted twice.
    impl_->tree.erase(Key{it->second.first, it->second.second, entry.playerId});
    it->second = {entry.score, entry.achievedAt};
  }
  impl_->tree.insert(Key{entry.score, entry.achievedAt, entry.playerId});
}

std::optional<RankedScore> RankIndex::Find(const std::string& playerId) const {
  auto it = impl_->byPlayer.find(playerId);
  if (it == impl_->byPlayer.end()) return std::nullopt;
  return RankedScore{playerId, it->second.first, it->second.second};
}

std::optional<std::size_t> RankIndex::RankOf(const std::string& playerId) const {
  auto it = impl_->byPlayer.find(playerId);
  if (it == impl_->byPlayer.end()) return std::nullopt;
  // order_of_key counts the keys ordered before this one, which is the 0-based rank.
  return impl_->tree.order_of_key(Key{it->second.first, it->second.second, playerId});
}

std::vector<RankedScore> RankIndex::Range(std::size_t offset, std::size_t limit) const {
  std::vector<RankedScore> out;
  // Returning early also keeps size - offset below from wrapping round.
  if (offset >= impl_->tree.size()) return out;
  out.reserve(std::min(limit, impl_->tree.size() - offset));
  for (auto it = impl_->tree.find_by_order(offset); it != impl_->tree.end() && out.size() < limit; ++it)
    out.push_back(RankedScore{it->playerId, it->score, it->achievedAt});
  return out;
}

std::size_t RankIndex::Size() const { return impl_->tree.size(); }

}  // namespace server
