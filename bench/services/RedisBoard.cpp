/*
 * Talks to Redis through a pipeline: Send queues commands on the one connection and Receive takes
 * their replies strictly in the order they were queued. An operation must therefore read one reply
 * for each command it sent, or the next operation would get the leftovers. The constructor checks
 * that Redis writes durably, replaces the board of this size and seeds it in large batches. After
 * that Submit and Find share EntryFrom, which expects the replies for rank, score and name in that
 * order, while Scores needs a second trip for the names.
 */
#include "bench/services/RedisBoard.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include <unistd.h>

#include "bench/services/BoardModel.h"

namespace bench {
namespace {

constexpr const char* kNames = "names";
constexpr std::size_t kSeedMembers = 1000;  // members per seeding command
// Bounds what is buffered on both ends. At two commands per 1000 players, replies are read every
// 50,000 players, so 1M players take 20 such waits.
constexpr std::size_t kSeedPipeline = 100;  // seeding commands sent before their replies are read

// The shortest text that reads back as the same double.
std::string ScoreText(double score) {
  // The longest shortest form of a double has 24 characters, so 32 are enough. to_chars writes no
  // terminating zero, so the string is built from the two pointers.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score);
  return std::string(buf, end);
}

double ScoreOf(const redisReply& r) {
  // A player who is not on the board gives a nil reply, which ends here too.
  if (r.type != REDIS_REPLY_STRING) throw std::runtime_error("redis: a score that is not a string");
  return std::strtod(r.str, nullptr);
}

std::string TextOf(const redisReply& r) {
  // A player without a stored name gets an empty one instead of an error.
  if (r.type == REDIS_REPLY_NIL) return "";
  if (r.type != REDIS_REPLY_STRING) throw std::runtime_error("redis: a name that is not a string");
  return std::string(r.str, r.len);
}

}  // namespace

void RedisBoard::FreeReply::operator()(redisReply* r) const { freeReplyObject(r); }

// The size in the key keeps boards of different sizes apart on one server. They share the names
// hash, where a player index gets the same name whatever the size.
RedisBoard::RedisBoard(const std::string& socket, std::size_t size) : key_("board:" + std::to_string(size)) {
  const auto start = std::chrono::steady_clock::now();
  c_ = redisConnectUnix(socket.c_str());
  if (!c_ || c_->err) {
    // The reason is copied first because errstr lives inside the context that redisFree releases.
    // A null context means hiredis could not allocate one.
    std::string why = c_ ? c_->errstr : "out of memory";
    redisFree(c_);
    throw std::runtime_error("cannot reach redis at " + socket + ": " + why);
  }
  // Our stores commit every write to disk before answering; so must Redis, or writes compare unlike.
  Send({"CONFIG", "GET", "append*"});
  Reply config = Receive();
  std::map<std::string, std::string> settings;
  // The reply is a flat list of name, value, name, value. Any other reply type leaves the map
  // empty, so the check below refuses the server.
  for (std::size_t i = 0; config->type == REDIS_REPLY_ARRAY && i + 1 < config->elements; i += 2)
    settings[TextOf(*config->element[i])] = TextOf(*config->element[i + 1]);
  if (settings["appendonly"] != "yes" || settings["appendfsync"] != "always")
    throw std::runtime_error("redis at " + socket + " does not sync every write (appendonly yes, appendfsync always)");
  // Measured before the old board is deleted, so the figure printed at the end is the net change,
  // not the full size of the new board.
  const long before = UsedMemory();
  Send({"DEL", key_});
  Receive();
  std::size_t pending = 0;
  for (std::size_t first = 0; first < size; first += kSeedMembers) {
    std::vector<std::string> scores{"ZADD", key_}, names{"HSET", kNames};
    // The last batch is cut at size: with 2500 players the batches hold 1000, 1000 and 500.
    for (std::size_t i = first; i < std::min(size, first + kSeedMembers); ++i) {
      scores.push_back(ScoreText(BoardModel::SeedScore(i)));
      scores.push_back(BoardModel::PlayerId(i));
      names.push_back(BoardModel::PlayerId(i));
      names.push_back(BoardModel::PlayerName(i));
    }
    Send(scores);
    Send(names);
    // Reads back everything queued so far, and a failed seeding command throws here. A 10k board
    // queues only 20 commands, so its replies are all read after the loop.
    if ((pending += 2) >= kSeedPipeline)
      for (; pending > 0; --pending) Receive();
  }
  for (; pending > 0; --pending) Receive();
  ::sync();  // the seed's writes reach the disk now, not during the benchmarks
  std::fprintf(stderr, "redis, %zu entries: seeded in %.1f s; redis memory +%ld MiB\n", size,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
               (UsedMemory() - before) / (1024 * 1024));
}

RedisBoard::~RedisBoard() { redisFree(c_); }

// The pointers borrow from args only during the call, since hiredis copies the formatted command
// into its output buffer. Explicit lengths let an argument hold spaces or zero bytes.
void RedisBoard::Send(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  if (redisAppendCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK)
    throw std::runtime_error(std::string("redis: ") + c_->errstr);
}

RedisBoard::Reply RedisBoard::Receive() {
  void* raw = nullptr;
  // With no reply buffered, this call first writes out the queued commands and then blocks for the
  // answer.
  if (redisGetReply(c_, &raw) != REDIS_OK || !raw) throw std::runtime_error(std::string("redis: ") + c_->errstr);
  // Takes ownership before the error check, so an error reply is freed as well when the throw
  // leaves.
  Reply r(static_cast<redisReply*>(raw));
  if (r->type == REDIS_REPLY_ERROR) throw std::runtime_error(std::string("redis: ") + r->str);
  return r;
}

server::Entry RedisBoard::EntryFrom(const std::string& playerId) {
  // All three are read before any is checked, so an unknown player leaves no reply behind. The
  // declarators run left to right, matching the order sent.
  Reply rank = Receive(), score = Receive(), name = Receive();
  if (rank->type != REDIS_REPLY_INTEGER) throw std::runtime_error("redis: no entry for " + playerId);
  return server::Entry{playerId, TextOf(*name), rank->integer, ScoreOf(*score)};
}

server::Entry RedisBoard::Submit(const std::string& playerId, double score) {
  Send({"ZADD", key_, "GT", ScoreText(score), playerId});
  Send({"ZREVRANK", key_, playerId});
  Send({"ZSCORE", key_, playerId});
  Send({"HGET", kNames, playerId});
  // Drops ZADD's count but still throws if the write failed. Redis runs the commands in order, so
  // the rank and score that follow already reflect this write; a lower score than the stored one
  // returns the old best.
  Receive();
  return EntryFrom(playerId);
}

server::Entry RedisBoard::Find(const std::string& playerId) {
  Send({"ZREVRANK", key_, playerId});
  Send({"ZSCORE", key_, playerId});
  Send({"HGET", kNames, playerId});
  return EntryFrom(playerId);
}

server::Page RedisBoard::Scores(std::int64_t offset, std::int64_t limit) {
  // ZREVRANGE includes its end index: offset 20 with limit 10 asks for 20 to 29.
  Send({"ZREVRANGE", key_, std::to_string(offset), std::to_string(offset + limit - 1), "WITHSCORES"});
  Send({"ZCARD", key_});
  Reply range = Receive(), card = Receive();
  if (range->type != REDIS_REPLY_ARRAY || range->elements % 2 != 0 || card->type != REDIS_REPLY_INTEGER)
    throw std::runtime_error("redis: a page that is not members and scores");
  server::Page page;
  page.total = card->integer;
  // An offset past the end still reports the total. HMGET without fields would be an error, so the
  // second trip is skipped.
  if (range->elements == 0) return page;
  std::vector<std::string> names{"HMGET", kNames};
  // Members and scores alternate, so i = 4 is the third entry and its rank is offset + 2.
  for (std::size_t i = 0; i < range->elements; i += 2) {
    std::string id = TextOf(*range->element[i]);
    page.entries.push_back(server::Entry{id, "", offset + static_cast<std::int64_t>(i / 2),
                                         ScoreOf(*range->element[i + 1])});
    names.push_back(std::move(id));
  }
  Send(names);
  Reply found = Receive();
  // HMGET answers each field in the order asked, with nil for a missing one, so position alone
  // pairs names with entries.
  if (found->type != REDIS_REPLY_ARRAY || found->elements != page.entries.size())
    throw std::runtime_error("redis: names that do not match the page");
  for (std::size_t i = 0; i < page.entries.size(); ++i) page.entries[i].name = TextOf(*found->element[i]);
  return page;
}

void RedisBoard::Ping() {
  Send({"PING"});
  Receive();
}

long RedisBoard::UsedMemory() {
  Send({"INFO", "memory"});
  Reply info = Receive();
  const std::string text = TextOf(*info);
  const auto at = text.find("used_memory:");
  // Skips the 12 characters of the label; atol stops at the line end. The colon in the label keeps
  // used_memory_human and its like from matching.
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + 12);
}

}  // namespace bench
