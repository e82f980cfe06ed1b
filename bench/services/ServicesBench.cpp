// The game services beside Redis sorted sets: score writes, entry (rank) reads and page reads at
// 10k and 1M entries, on SQLite and PostgreSQL, each timed on the wall clock for one client.
// scripts/bench-services starts the throw-away PostgreSQL and Redis and sets:
//   RAGWING_BENCH_PG      a postgresql:// URI of an empty database (else PostgreSQL is left out)
//   RAGWING_BENCH_REDIS   the unix socket of a redis-server (else Redis is left out)
//   RAGWING_BENCH_DIR     a folder for the SQLite files (else the temp folder)
//   RAGWING_BENCH_ROUNDS  rounds of the benchmarks (default 25)
//   RAGWING_BENCH_WRITES  score writes per side, size and round (default 200)
// Every side is seeded with the same board and sent the same writes, and every answer is checked
// against the model of what the board must hold; after the runs, sampled entries and pages are
// read back from each side and checked again. Any wrong answer makes the benchmark fail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/services/BoardModel.h"
#include "bench/services/RedisBoard.h"
#include "bench/services/ServiceBoard.h"
#include "bench/services/SummaryReporter.h"
#include "server/core/RankIndex.h"

namespace {

using bench::BoardModel;
using bench::Digest;

constexpr long kSizes[] = {10'000, 1'000'000};
constexpr std::int64_t kPageLimit = 10;
constexpr std::size_t kSampledEntries = 1000;

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
  failed = true;
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  state.SkipWithError(why.c_str());
}

// One board on one side, what it has been sent, and what it answered to each write.
struct Side {
  Side(std::string k, std::unique_ptr<bench::BenchBoard> b, std::size_t size)
      : kind(std::move(k)), board(std::move(b)), model(size) {}
  std::string kind;
  std::unique_ptr<bench::BenchBoard> board;
  BoardModel model;
  std::vector<std::pair<std::int64_t, double>> writeAnswers;  // rank and best
  std::mt19937_64 rng{2};                                     // the keys of reads
};

std::map<std::pair<std::string, std::size_t>, std::unique_ptr<Side>> sides;

// The side's board, seeded on first use and kept for every later benchmark of that side and size.
Side& GetSide(const std::string& kind, std::size_t size) {
  auto& slot = sides[{kind, size}];
  if (slot) return *slot;
  std::unique_ptr<bench::BenchBoard> board;
  if (kind == "sqlite")
    board = bench::ServiceBoard::OnSqlite(
        Env("RAGWING_BENCH_DIR") ? Env("RAGWING_BENCH_DIR") : std::filesystem::temp_directory_path(), size);
  else if (kind == "postgres")
    board = bench::ServiceBoard::OnPostgres(Env("RAGWING_BENCH_PG"), size);
  else
    board = std::make_unique<bench::RedisBoard>(Env("RAGWING_BENCH_REDIS"), size);
  slot = std::make_unique<Side>(kind, std::move(board), size);
  return *slot;
}

void Write(benchmark::State& state, const std::string& kind) {
  try {
    Side& s = GetSide(kind, static_cast<std::size_t>(state.range(0)));
    std::size_t wrong = 0;
    for (auto _ : state) {
      const bench::ScheduledWrite w = s.model.Next();
      const double best = s.model.ApplyNext();
      const server::Entry e = s.board->Submit(BoardModel::PlayerId(w.player), w.score);
      if (e.score != best || e.name != BoardModel::PlayerName(w.player)) ++wrong;
      s.writeAnswers.emplace_back(e.rank, e.score);
    }
    if (wrong) Fail(state, kind + ": " + std::to_string(wrong) + " writes answered with another best or name");
  } catch (const std::exception& e) {
    Fail(state, kind + ": " + e.what());
  }
  state.SetItemsProcessed(state.iterations());
}

// Times reads at random keys (drawn on from run to run, so no run reads what an earlier one
// warmed), then checks every answer against the model.
template <class Draw, class Read, class Expect>
void TimedReads(benchmark::State& state, const std::string& kind, const char* what, Draw draw, Read read,
                Expect expect) {
  try {
    Side& s = GetSide(kind, static_cast<std::size_t>(state.range(0)));
    std::vector<std::pair<std::size_t, std::uint64_t>> answers;  // key, digest of the answer
    for (auto _ : state) {
      const std::size_t key = draw(s);
      answers.emplace_back(key, Digest(read(s, key)));
    }
    std::size_t wrong = 0;
    for (const auto& [key, digest] : answers) wrong += digest != Digest(expect(s, key));
    if (wrong) Fail(state, kind + ": " + std::to_string(wrong) + " " + what + " read wrong");
  } catch (const std::exception& e) {
    Fail(state, kind + ": " + e.what());
  }
  state.SetItemsProcessed(state.iterations());
}

void Rank(benchmark::State& state, const std::string& kind) {
  TimedReads(
      state, kind, "entries", [](Side& s) { return s.rng() % s.model.Size(); },
      [](Side& s, std::size_t p) { return s.board->Find(BoardModel::PlayerId(p)); },
      [](Side& s, std::size_t p) { return s.model.ExpectedEntry(p); });
}

void Page(benchmark::State& state, const std::string& kind) {
  const auto at = [](std::size_t offset) { return static_cast<std::int64_t>(offset); };
  TimedReads(
      state, kind, "pages", [](Side& s) { return s.rng() % (s.model.Size() - kPageLimit + 1); },
      [&](Side& s, std::size_t offset) { return s.board->Scores(at(offset), kPageLimit); },
      [&](Side& s, std::size_t offset) { return s.model.ExpectedPage(at(offset), kPageLimit); });
}

// The rank index alone, without the store and the name: what its tree costs a rank read.
void IndexRank(benchmark::State& state, const std::string&) {
  const auto size = static_cast<std::size_t>(state.range(0));
  struct Seeded {
    server::RankIndex index;
    BoardModel model;
    std::mt19937_64 rng{2};
    explicit Seeded(std::size_t n) : model(n) {
      for (std::size_t i = 0; i < n; ++i)
        index.Put({BoardModel::PlayerId(i), BoardModel::SeedScore(i), static_cast<std::int64_t>(i)});
    }
  };
  static std::map<std::size_t, std::unique_ptr<Seeded>> seeded;
  auto& s = seeded[size];
  if (!s) s = std::make_unique<Seeded>(size);
  std::vector<std::pair<std::size_t, std::size_t>> answers;  // player, rank
  for (auto _ : state) {
    const std::size_t p = s->rng() % size;
    answers.emplace_back(p, s->index.RankOf(BoardModel::PlayerId(p)).value_or(size));
  }
  std::size_t wrong = 0;
  for (const auto& [p, rank] : answers) wrong += static_cast<std::int64_t>(rank) != s->model.ExpectedEntry(p).rank;
  if (wrong) Fail(state, "the rank index: " + std::to_string(wrong) + " ranks wrong");
  state.SetItemsProcessed(state.iterations());
}

void Ping(benchmark::State& state, const std::string&) {
  try {
    auto& redis = dynamic_cast<bench::RedisBoard&>(*GetSide("redis", kSizes[0]).board);
    for (auto _ : state) redis.Ping();
  } catch (const std::exception& e) {
    Fail(state, std::string("redis: ") + e.what());
  }
  state.SetItemsProcessed(state.iterations());
}

// After the runs: every side of a size gave the same answers to the same writes, and sampled
// entries and pages read back from each match the model (so the sides agree with each other).
bool CheckSides() {
  bool ok = true;
  for (long size : kSizes) {
    std::vector<Side*> of;
    for (auto& [key, side] : sides)
      if (key.second == static_cast<std::size_t>(size)) of.push_back(side.get());
    if (of.empty()) continue;
    std::string names;
    for (std::size_t i = 0; i < of.size(); ++i) {
      Side& s = *of[i];
      names += (i ? ", " : "") + s.kind + " (" + std::to_string(s.model.Writes()) + " writes)";
      const auto& first = of[0]->writeAnswers;
      for (std::size_t k = 0; k < std::min(first.size(), s.writeAnswers.size()); ++k) {
        if (first[k] == s.writeAnswers[k]) continue;
        std::fprintf(stderr, "FAILED: %ld entries: write %zu answered rank %lld on %s, %lld on %s\n", size, k,
                     static_cast<long long>(first[k].first), of[0]->kind.c_str(),
                     static_cast<long long>(s.writeAnswers[k].first), s.kind.c_str());
        ok = false;
        break;
      }
      std::mt19937_64 rng(4);
      std::size_t wrong = 0;
      for (std::size_t j = 0; j < kSampledEntries; ++j) {
        const std::size_t p = rng() % static_cast<std::size_t>(size);
        wrong += Digest(s.board->Find(BoardModel::PlayerId(p))) != Digest(s.model.ExpectedEntry(p));
      }
      for (std::int64_t offset : {std::int64_t{0}, size / 2, size - kPageLimit})
        wrong += Digest(s.board->Scores(offset, kPageLimit)) != Digest(s.model.ExpectedPage(offset, kPageLimit));
      if (wrong) {
        std::fprintf(stderr, "FAILED: %ld entries: %zu sampled reads wrong on %s\n", size, wrong, s.kind.c_str());
        ok = false;
      }
    }
    std::fprintf(stderr, "checked %ld entries: %zu sampled entries and 3 pages as the model holds them on %s\n", size,
                 kSampledEntries, names.c_str());
  }
  return ok;
}

long EnvNumber(const char* name, long fallback) { return Env(name) ? std::atol(Env(name)) : fallback; }

// One benchmark to register: `run` with the side's kind, at a board size (0: none).
struct Planned {
  std::string name;
  void (*run)(benchmark::State&, const std::string&);
  std::string kind;
  long size;
  bool write;
};

// The load of other work on this machine, the disk's above all, comes and goes within seconds.
// So the benchmarks run in rounds of short runs; within a round all sides of an operation and
// size run back to back, in a shuffled order, and their ratios are taken round by round.
void RegisterRounds(const std::vector<std::string>& kinds, long rounds, long writes) {
  std::vector<std::vector<Planned>> groups;
  for (long size : kSizes) {
    const std::tuple<const char*, decltype(&Write), bool> ops[] = {
        {"Write", &Write, true}, {"Rank", &Rank, false}, {"Page", &Page, false}};
    for (auto [op, run, write] : ops) {
      groups.emplace_back();
      for (const std::string& kind : kinds)
        groups.back().push_back({std::string(op) + "/" + kind, run, kind, size, write});
    }
    groups.push_back({{"IndexRank/index", &IndexRank, "", size, false}});
  }
  if (std::find(kinds.begin(), kinds.end(), "redis") != kinds.end())
    groups.push_back({{"Ping/redis", &Ping, "", 0, false}});
  std::mt19937 shuffle(5);
  for (long round = 0; round < rounds; ++round) {
    std::shuffle(groups.begin(), groups.end(), shuffle);
    for (auto& group : groups) {
      std::shuffle(group.begin(), group.end(), shuffle);
      for (const Planned& p : group) {
        auto* b = benchmark::RegisterBenchmark(p.name.c_str(), [p](benchmark::State& st) { p.run(st, p.kind); });
        if (p.size) b->Args({p.size, round});
        else b->Arg(round);
        // Writes come in a fixed count, so every side gets the same writes and their answers compare.
        if (p.write) b->Iterations(writes);
        else b->MinTime(0.1);
        b->UseRealTime();
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> kinds = {"sqlite"};
  if (Env("RAGWING_BENCH_PG")) kinds.push_back("postgres");
  if (Env("RAGWING_BENCH_REDIS")) kinds.push_back("redis");
  RegisterRounds(kinds, EnvNumber("RAGWING_BENCH_ROUNDS", 25), EnvNumber("RAGWING_BENCH_WRITES", 200));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool agreed = false;
  try {
    agreed = CheckSides();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAILED: reading the sides back: %s\n", e.what());
  }
  reporter.PrintTable({{"Write", "score write (best kept; entry with rank and name)"},
                       {"Rank", "entry read (rank, score, name)"},
                       {"Page", "page of 10 at a random offset (with names)"},
                       {"Ping", "one empty round trip (PING)"}});
  benchmark::Shutdown();
  sides.clear();
  return agreed && !failed && !reporter.AnyError() ? 0 : 1;
}
