#pragma once
// SqliteStore: the embedded store, one SQLite file in WAL mode. Every statement is prepared once
// with bound parameters; one connection, used by one thread at a time.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/core/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStore : public Store {
 public:
  /// Opens (creating) the database file and its tables. Throws StoreError when it cannot.
  /// `durable`: every commit waits for the disk (synchronous=FULL); else it survives a crash of the
  /// process but may lose the last commits to a power cut (synchronous=NORMAL).
  explicit SqliteStore(const std::filesystem::path& file, bool durable = true);
  ~SqliteStore() override;

  std::optional<PlayerAuth> FindInstall(const std::string& installId) override;
  bool CreatePlayer(const std::string& playerId, const std::string& installId, const std::string& secretHash,
                    std::int64_t now) override;
  std::optional<std::string> PlayerName(const std::string& playerId) override;
  bool SetPlayerName(const std::string& playerId, const std::string& name) override;
  std::unordered_map<std::string, std::string> PlayerNames(const std::vector<std::string>& ids) override;
  void AddRefreshToken(const std::string& hash, const std::string& playerId, std::int64_t expiresAt,
                       std::int64_t now) override;
  std::optional<std::string> TakeRefreshToken(const std::string& hash, std::int64_t now) override;
  void SubmitScore(const std::string& board, const std::string& playerId, double score, std::int64_t now) override;
  std::vector<ScoreRow> ScoresSince(const std::string& board, std::int64_t seq, std::size_t max) override;
  void BulkLoad(const std::string& board, const std::vector<ScoreRow>& rows) override;

 private:
  class Statement;
  Statement& Prepared(const char* sql);
  void Exec(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace server
