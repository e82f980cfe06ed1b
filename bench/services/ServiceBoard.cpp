#include "bench/services/ServiceBoard.h"

#include <pqxx/pqxx>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "bench/services/BoardModel.h"
#include "server/core/SqliteStore.h"
#include "server/postgres/OpenStore.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Gives every seeded player the name BoardModel::PlayerName gives it. Valid in both stores' SQL.
constexpr const char* kNameSql = "UPDATE players SET name = 'Glider-' || substr(id, 2) WHERE name = ''";

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

std::string BoardName(std::size_t size) { return std::string("b").append(std::to_string(size)); }

void LoadScores(server::Store& store, std::size_t size) {
  std::vector<server::ScoreRow> rows;
  rows.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    rows.push_back({BoardModel::PlayerId(i), BoardModel::SeedScore(i), static_cast<std::int64_t>(i), 0});
  store.BulkLoad(BoardName(size), rows);
}

}  // namespace

std::unique_ptr<ServiceBoard> ServiceBoard::OnSqlite(const std::filesystem::path& dir, std::size_t size) {
  const auto start = Clock::now();
  const std::filesystem::path file = dir / ("ragwing-bench-" + std::to_string(size) + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  auto store = std::make_unique<server::SqliteStore>(file);
  LoadScores(*store, size);
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kNameSql, nullptr, nullptr, nullptr);
  // Else the first writes measured would copy the seed's whole write-ahead log into the file.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  std::string error = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
  sqlite3_close(db);
  if (!error.empty()) throw std::runtime_error("naming the SQLite players: " + error);
  return std::unique_ptr<ServiceBoard>(new ServiceBoard("sqlite", std::move(store), size, SecondsSince(start)));
}

std::unique_ptr<ServiceBoard> ServiceBoard::OnPostgres(const std::string& uri, std::size_t size) {
  const auto start = Clock::now();
  auto store = server::OpenStore(uri);
  LoadScores(*store, size);
  pqxx::connection c(uri);
  for (const char* setting : {"fsync", "synchronous_commit"})
    if (pqxx::nontransaction(c).exec(std::string("SHOW ") + setting)[0][0].as<std::string>() != "on")
      throw std::runtime_error(std::string("postgres: ") + setting + " is off; the writes would not be durable");
  pqxx::work w(c);
  w.exec(kNameSql);
  w.exec("ANALYZE");  // fresh statistics after the bulk load, as autovacuum would give a served database
  w.commit();
  // Else the checkpoint of the seed would fall on the writes measured. Needs a superuser, as the
  // throw-away server's user is; elsewhere the figures may carry it.
  try {
    pqxx::nontransaction(c).exec("CHECKPOINT");
  } catch (const pqxx::sql_error& e) {
    std::fprintf(stderr, "postgres: no CHECKPOINT after seeding (%s)\n", e.what());
  }
  return std::unique_ptr<ServiceBoard>(new ServiceBoard("postgres", std::move(store), size, SecondsSince(start)));
}

ServiceBoard::ServiceBoard(const char* kind, std::unique_ptr<server::Store> store, std::size_t size,
                           double seedSeconds)
    : board_(BoardName(size)) {
  server::ServiceDef def;
  def.signingKey = std::string(32, 'b');  // no tokens are made here
  service_ = std::make_unique<server::Service>(std::move(store), def);
  ::sync();  // the seed's writes reach the disk now, not during the benchmarks
  const long before = ResidentKiB();
  const auto start = Clock::now();
  Find(BoardModel::PlayerId(0));  // the first read loads the board's rank index
  std::fprintf(stderr, "%s, %zu entries: seeded in %.1f s; rank index loaded in %.1f s, resident memory +%ld MiB\n",
               kind, size, seedSeconds, SecondsSince(start), (ResidentKiB() - before) / 1024);
}

server::Entry ServiceBoard::Submit(const std::string& playerId, double score) {
  return service_->AddScore(playerId, board_, score);
}

server::Entry ServiceBoard::Find(const std::string& playerId) { return service_->PlayerEntry(playerId, board_); }

server::Page ServiceBoard::Scores(std::int64_t offset, std::int64_t limit) {
  return service_->Scores(board_, offset, limit);
}

}  // namespace bench
