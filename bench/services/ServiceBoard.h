#pragma once
// ServiceBoard: a benchmark board on the game services themselves (server::Service over SQLite
// or PostgreSQL: the store, the rank index and the name lookup, without HTTP). It is seeded in
// bulk, beside the API: BulkLoad for the scores and one UPDATE for the names, which is what makes
// a board of 1M players take seconds instead of hours of single commits.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/services/BenchBoard.h"

namespace bench {

class ServiceBoard : public BenchBoard {
 public:
  /// A board of `size` seeded players in a new SQLite file in `dir` (durable commits, as served).
  static std::unique_ptr<ServiceBoard> OnSqlite(const std::filesystem::path& dir, std::size_t size);
  /// A board of `size` seeded players in the PostgreSQL database at `uri`; boards of other sizes
  /// may share the database (and its players).
  static std::unique_ptr<ServiceBoard> OnPostgres(const std::string& uri, std::size_t size);

  server::Entry Submit(const std::string& playerId, double score) override;
  server::Entry Find(const std::string& playerId) override;
  server::Page Scores(std::int64_t offset, std::int64_t limit) override;

 private:
  /// Starts the service on a seeded store and loads the board's rank index, reporting the cost.
  ServiceBoard(const char* kind, std::unique_ptr<server::Store> store, std::size_t size, double seedSeconds);

  std::unique_ptr<server::Service> service_;
  std::string board_;
};

}  // namespace bench
