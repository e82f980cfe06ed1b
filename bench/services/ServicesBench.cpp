// Score writes, rank reads and page reads of the game services at 10k and 1M entries, on both
// stores, beside the same operations on Redis sorted sets (ZADD GT, ZREVRANK, ZREVRANGE).
// scripts/bench-services starts the throw-away PostgreSQL and Redis and sets:
//   RAGWING_BENCH_PG     a postgresql:// URI of an empty database (else PostgreSQL is skipped)
//   RAGWING_BENCH_REDIS  the unix socket of a redis-server (else Redis is skipped)
//   RAGWING_BENCH_DIR    a folder for the SQLite files (else the temp folder)
// Ours are measured through server::Service (the store, the rank index and the name lookup, no
// HTTP); Redis through hiredis over a unix socket. Each side checks that it did the work.
#include <benchmark/benchmark.h>
#include <hiredis/hiredis.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "server/core/Service.h"
#include "server/core/SqliteStore.h"
#include "server/postgres/OpenStore.h"

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// A valid player id for entry i: "p" and 13 base32 digits.
std::string PlayerId(std::uint64_t i) {
  static constexpr char kBase32[] = "abcdefghijklmnopqrstuvwxyz234567";
  std::string id(14, 'a');
  id[0] = 'p';
  for (int k = 13; k >= 1; --k) {
    id[static_cast<std::size_t>(k)] = kBase32[i & 31];
    i >>= 5;
  }
  return id;
}

double StartScore(std::uint64_t i) { return static_cast<double>((i * 2654435761u) % 1000000); }

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// One service per (store, size), filled once and kept for all benchmarks of that pair.
struct Filled {
  std::unique_ptr<server::Service> service;
  std::size_t size = 0;
};

Filled& Ours(const std::string& kind, std::size_t n) {
  static std::map<std::string, Filled> cache;
  const std::string key = kind + std::to_string(n);
  Filled& f = cache[key];
  if (f.service) return f;
  std::unique_ptr<server::Store> store;
  if (kind == "sqlite") {
    std::filesystem::path dir = Env("RAGWING_BENCH_DIR") ? Env("RAGWING_BENCH_DIR") : std::filesystem::temp_directory_path();
    auto file = dir / ("ragwing-bench-" + std::to_string(n) + ".db");
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    store = std::make_unique<server::SqliteStore>(file);
  } else {
    store = server::OpenStore(Env("RAGWING_BENCH_PG"));
  }
  const std::string board = "b" + std::to_string(n);
  std::vector<server::ScoreRow> rows;
  rows.reserve(n);
  for (std::size_t i = 0; i < n; ++i) rows.push_back({PlayerId(i), StartScore(i), static_cast<std::int64_t>(i), 0});
  store->BulkLoad(board, rows);
  server::ServiceDef def;
  def.signingKey = std::string(32, 'b');
  f.service = std::make_unique<server::Service>(std::move(store), def);
  long before = RssKiB();
  f.service->PlayerEntry(PlayerId(0), board);  // loads the board's rank index
  std::fprintf(stderr, "%s %zu entries: rank index loaded, resident memory +%ld MiB\n", kind.c_str(), n,
               (RssKiB() - before) / 1024);
  f.size = n;
  return f;
}

void OurWrite(benchmark::State& state, const std::string& kind) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Filled& f = Ours(kind, n);
  const std::string board = "b" + std::to_string(n);
  std::mt19937_64 rng(1);
  static double next = 2e6;  // keeps rising across the runs Google Benchmark makes
  for (auto _ : state) {
    server::Entry e = f.service->AddScore(PlayerId(rng() % n), board, next);
    if (e.score != next || e.rank != 0) state.SkipWithError("the write did not land at the top");
    next += 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void OurRank(benchmark::State& state, const std::string& kind) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Filled& f = Ours(kind, n);
  const std::string board = "b" + std::to_string(n);
  std::mt19937_64 rng(2);
  for (auto _ : state) {
    server::Entry e = f.service->PlayerEntry(PlayerId(rng() % n), board);
    if (e.rank < 0 || static_cast<std::size_t>(e.rank) >= n) state.SkipWithError("a rank out of range");
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations());
}

void OurPage(benchmark::State& state, const std::string& kind) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Filled& f = Ours(kind, n);
  const std::string board = "b" + std::to_string(n);
  std::mt19937_64 rng(3);
  for (auto _ : state) {
    server::Page p = f.service->Scores(board, static_cast<std::int64_t>(rng() % (n - 10)), 10);
    if (p.entries.size() != 10) state.SkipWithError("a short page");
  }
  state.SetItemsProcessed(state.iterations());
}

// --- Redis ---

redisContext* Redis() {
  static redisContext* c = [] {
    redisContext* r = redisConnectUnix(Env("RAGWING_BENCH_REDIS"));
    if (!r || r->err) throw std::runtime_error("cannot reach redis");
    return r;
  }();
  return c;
}

struct Reply {
  explicit Reply(void* r) : r(static_cast<redisReply*>(r)) {
    if (!this->r) throw std::runtime_error("redis failed");
  }
  ~Reply() { freeReplyObject(r); }
  redisReply* r;
};

void RedisFill(std::size_t n) {
  static std::map<std::size_t, bool> done;
  if (done[n]) return;
  const std::string key = "b" + std::to_string(n);
  Reply(redisCommand(Redis(), "DEL %s", key.c_str()));
  for (std::size_t start = 0; start < n; start += 10000) {
    std::size_t end = std::min(n, start + 10000);
    for (std::size_t i = start; i < end; ++i) {
      std::string id = PlayerId(i), score = std::to_string(StartScore(i));
      redisAppendCommand(Redis(), "ZADD %s %s %s", key.c_str(), score.c_str(), id.c_str());
    }
    for (std::size_t i = start; i < end; ++i) {
      void* r = nullptr;
      redisGetReply(Redis(), &r);
      Reply keep(r);
    }
  }
  done[n] = true;
}

void RedisWrite(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  RedisFill(n);
  const std::string key = "b" + std::to_string(n);
  std::mt19937_64 rng(1);
  static double next = 2e6;
  for (auto _ : state) {
    std::string id = PlayerId(rng() % n), score = std::to_string(next);
    Reply add(redisCommand(Redis(), "ZADD %s GT %s %s", key.c_str(), score.c_str(), id.c_str()));
    // Same answer as ours: the player's rank after the write.
    Reply rank(redisCommand(Redis(), "ZREVRANK %s %s", key.c_str(), id.c_str()));
    if (rank.r->type != REDIS_REPLY_INTEGER || rank.r->integer != 0) state.SkipWithError("the write did not land");
    next += 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void RedisRank(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  RedisFill(n);
  const std::string key = "b" + std::to_string(n);
  std::mt19937_64 rng(2);
  for (auto _ : state) {
    std::string id = PlayerId(rng() % n);
    Reply rank(redisCommand(Redis(), "ZREVRANK %s %s", key.c_str(), id.c_str()));
    Reply score(redisCommand(Redis(), "ZSCORE %s %s", key.c_str(), id.c_str()));
    if (rank.r->type != REDIS_REPLY_INTEGER) state.SkipWithError("no rank");
  }
  state.SetItemsProcessed(state.iterations());
}

void RedisPage(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  RedisFill(n);
  const std::string key = "b" + std::to_string(n);
  std::mt19937_64 rng(3);
  for (auto _ : state) {
    long long start = static_cast<long long>(rng() % (n - 10));
    Reply page(redisCommand(Redis(), "ZREVRANGE %s %lld %lld WITHSCORES", key.c_str(), start, start + 9));
    if (page.r->type != REDIS_REPLY_ARRAY || page.r->elements != 20) state.SkipWithError("a short page");
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> kinds = {"sqlite"};
  if (Env("RAGWING_BENCH_PG")) kinds.push_back("postgres");
  for (long n : {10000L, 1000000L}) {
    for (const auto& kind : kinds) {
      benchmark::RegisterBenchmark(("Write/" + kind).c_str(), OurWrite, kind)->Arg(n)->MinTime(2);
      benchmark::RegisterBenchmark(("Rank/" + kind).c_str(), OurRank, kind)->Arg(n)->MinTime(2);
      benchmark::RegisterBenchmark(("Page/" + kind).c_str(), OurPage, kind)->Arg(n)->MinTime(2);
    }
    if (Env("RAGWING_BENCH_REDIS")) {
      benchmark::RegisterBenchmark("Write/redis", RedisWrite)->Arg(n)->MinTime(2);
      benchmark::RegisterBenchmark("Rank/redis", RedisRank)->Arg(n)->MinTime(2);
      benchmark::RegisterBenchmark("Page/redis", RedisPage)->Arg(n)->MinTime(2);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
