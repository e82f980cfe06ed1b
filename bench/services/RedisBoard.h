#pragma once
// RedisBoard: the same leaderboard on Redis, as a server built on it would keep it: a sorted set
// of scores ("board:<size>", ZADD GT keeps the best) and a hash of names ("names"). Each
// operation gives the answer our service gives, in as few round trips as Redis allows: a write or
// an entry is one pipelined round trip, a page two (the names depend on the page's members).
// Over hiredis on a unix socket; one connection, used by one thread at a time.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/services/BenchBoard.h"

struct redisContext;
struct redisReply;

namespace bench {

class RedisBoard : public BenchBoard {
 public:
  /// Connects to the redis-server at the unix socket `socket` and seeds a fresh board of `size`
  /// players, pipelined. Throws with hiredis's reason when Redis cannot be reached.
  RedisBoard(const std::string& socket, std::size_t size);
  ~RedisBoard() override;
  RedisBoard(const RedisBoard&) = delete;
  RedisBoard& operator=(const RedisBoard&) = delete;

  /// ZADD GT, ZREVRANK, ZSCORE and HGET in one round trip.
  server::Entry Submit(const std::string& playerId, double score) override;
  /// ZREVRANK, ZSCORE and HGET in one round trip.
  server::Entry Find(const std::string& playerId) override;
  /// ZREVRANGE WITHSCORES and ZCARD, then HMGET of the page's names.
  server::Page Scores(std::int64_t offset, std::int64_t limit) override;
  /// One empty round trip (PING): the floor under every operation.
  void Ping();

 private:
  struct FreeReply {
    void operator()(redisReply* r) const;
  };
  using Reply = std::unique_ptr<redisReply, FreeReply>;

  /// Queues one command; nothing is sent until a reply is asked for.
  void Send(const std::vector<std::string>& args);
  /// The next reply; throws on an error reply or a broken connection.
  Reply Receive();
  /// The entry from the replies of ZREVRANK, ZSCORE and HGET.
  server::Entry EntryFrom(const std::string& playerId);
  /// Bytes of memory the Redis server uses.
  long UsedMemory();

  redisContext* c_ = nullptr;
  std::string key_;
};

}  // namespace bench
