#pragma once
// PostgresStore: the store on PostgreSQL, so several server processes can share one database.
// A small pool of connections; every statement is prepared with bound parameters. A board's
// writes take a transaction-scoped advisory lock, so its seq values commit in order and every
// process's catch-up sees them all.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/core/Store.h"

namespace server {

class PostgresStore : public Store {
 public:
  /// Connects with a libpq connection string or URI (postgresql://user@host/db) and creates the
  /// tables when missing. Throws StoreError when it cannot.
  explicit PostgresStore(std::string connection, int poolSize = 4);
  ~PostgresStore() override;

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
  struct Connection;
  std::unique_ptr<Connection> Connect();
  template <class F>
  auto With(F&& work);

  std::string connection_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int capacity_;
  int open_ = 0;
};

}  // namespace server
