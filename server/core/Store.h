#pragma once
// Store: where players, refresh tokens and scores are kept. SQLite and PostgreSQL implement it.
// Every implementation is safe to call from several threads and binds every value as a parameter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

/// What sign-in needs of a player.
struct PlayerAuth {
  std::string playerId;
  std::string secretHash;  ///< hex SHA-256 of the install's secret
};

/// A player's best on one leaderboard. `seq` grows with every change of a board's rows, in commit order.
struct ScoreRow {
  std::string playerId;
  double score = 0;
  std::int64_t achievedAt = 0;  ///< microseconds since the Unix epoch, when this best was first reached
  std::int64_t seq = 0;
};

/// A failure of the store itself (lost connection, full disk): answered as 503, never as success.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;

  /// The player of an install, or none when the install is new.
  virtual std::optional<PlayerAuth> FindInstall(const std::string& installId) = 0;
  /// Adds a player; false when the install id (or, by a very long chance, the player id) is taken.
  virtual bool CreatePlayer(const std::string& playerId, const std::string& installId, const std::string& secretHash,
                            std::int64_t now) = 0;
  /// The stored name ("" before one is set), or none when there is no such player.
  virtual std::optional<std::string> PlayerName(const std::string& playerId) = 0;
  /// Sets a player's full name; false when another player holds that name.
  virtual bool SetPlayerName(const std::string& playerId, const std::string& name) = 0;
  /// Names of the players among `ids` that exist.
  virtual std::unordered_map<std::string, std::string> PlayerNames(const std::vector<std::string>& ids) = 0;

  /// Keeps a refresh token's hash until `expiresAt` (Unix seconds); drops tokens expired at `now`.
  virtual void AddRefreshToken(const std::string& hash, const std::string& playerId, std::int64_t expiresAt,
                               std::int64_t now) = 0;
  /// Removes a refresh token and returns its player when it was there and not expired: each works once.
  virtual std::optional<std::string> TakeRefreshToken(const std::string& hash, std::int64_t now) = 0;

  /// Keeps `score` as the player's best when it beats the stored one (or there is none), with
  /// `now` as its time and the board's next seq. A durable commit when it returns.
  virtual void SubmitScore(const std::string& board, const std::string& playerId, double score, std::int64_t now) = 0;
  /// At most `max` rows of a board changed after `seq`, in seq order.
  virtual std::vector<ScoreRow> ScoresSince(const std::string& board, std::int64_t seq, std::size_t max) = 0;
  /// Writes many rows at once (benchmarks and imports); rows keep their own times, seqs follow on.
  virtual void BulkLoad(const std::string& board, const std::vector<ScoreRow>& rows) = 0;
};

}  // namespace server
