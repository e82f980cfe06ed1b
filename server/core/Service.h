#pragma once
// Service: the game services' operations (anonymous sign-in, refresh, names, leaderboards) over
// a Store, with no HTTP in it. ragwing-server puts HTTP in front; the game's local client calls
// it in process. Thread-safe. Failures are ApiError (refusals) or StoreError (503).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/core/AccessTokens.h"
#include "server/core/Leaderboards.h"
#include "server/core/NameRules.h"
#include "server/core/Store.h"

namespace server {

/// Microseconds since the Unix epoch.
using Clock = std::function<std::int64_t()>;
/// The system clock in microseconds since the Unix epoch.
std::int64_t SystemMicros();

struct ServiceDef {
  std::string signingKey;                   ///< raw key bytes, at least 32
  int accessTokenSeconds = 900;             ///< lifetime of an access token
  int refreshTokenSeconds = 30 * 24 * 3600; ///< lifetime of a refresh token
  NameRulesDef names;
  std::vector<std::string> leaderboards;    ///< the boards that exist; empty: any well-formed id
  std::size_t maxBoards = 100;              ///< with open boards, how many may come to exist
  Clock clock = SystemMicros;
};

/// What a sign-in or refresh answers.
struct Session {
  std::string playerId;
  std::string accessToken;
  std::string refreshToken;
  int expiresIn = 0;  ///< seconds the access token lives
};

/// A leaderboard entry as the API shows it.
struct Entry {
  std::string playerId;
  std::string name;
  std::int64_t rank = 0;  ///< 0-based
  double score = 0;
};

struct Page {
  std::vector<Entry> entries;
  std::int64_t total = 0;  ///< entries on the board
};

class Service {
 public:
  Service(std::unique_ptr<Store> store, ServiceDef def);

  /// Signs an install in, making its player the first time. 401 "invalid_credentials" when the
  /// install is known and the secret differs.
  Session SignInAnonymous(const std::string& installId, const std::string& secret);
  /// Trades a refresh token for a new session; the token is used up. 401 "invalid_refresh_token".
  Session Refresh(const std::string& refreshToken);
  /// The player of a bearer access token. 401 "invalid_token" or "token_expired".
  std::string Authenticate(const std::string& accessToken) const;

  /// The player's stored name, "" before one is set.
  std::string PlayerName(const std::string& playerId);
  /// Checks `name`, gives it a "#NNNN" suffix no other player holds and stores it; returns the
  /// stored name. Setting the name already held returns it unchanged. 409 "name_taken".
  std::string SetPlayerName(const std::string& playerId, const std::string& name);

  /// Keeps the player's best on `board` and returns the player's entry.
  Entry AddScore(const std::string& playerId, const std::string& board, double score);
  /// The player's entry. 404 "entry_not_found".
  Entry PlayerEntry(const std::string& playerId, const std::string& board);
  /// A page in rank order; `limit` is capped at 100.
  Page Scores(const std::string& board, std::int64_t offset, std::int64_t limit);

  /// Seconds since the epoch by the service's clock (for rate limits and logs).
  std::int64_t NowMicros() const { return def_.clock(); }
  Store& GetStore() { return *store_; }

 private:
  Session Issue(const std::string& playerId);
  void CheckBoard(const std::string& board);
  std::int64_t NowSeconds() const { return def_.clock() / 1'000'000; }

  std::unique_ptr<Store> store_;
  ServiceDef def_;
  AccessTokens tokens_;
  NameRules names_;
  Leaderboards boards_;
};

}  // namespace server
