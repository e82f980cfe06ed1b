#pragma once
// Api: the JSON API of the game services as plain requests and responses, with no HTTP library
// in it. ragwing-server maps HTTP onto it; the game's local client calls it in process.
//
//   POST /v1/auth/anonymous {install_id, secret} -> {player_id, access_token, refresh_token, expires_in}
//   POST /v1/auth/refresh {refresh_token}         -> the same
//   GET  /v1/me                                   -> {player_id, name}
//   PUT  /v1/me/name {name}                       -> {name}
//   POST /v1/leaderboards/{id}/scores {score}     -> entry
//   GET  /v1/leaderboards/{id}/me                 -> entry, or 404
//   GET  /v1/leaderboards/{id}/scores?offset=&limit= -> {entries: [entry...], total}
//   GET  /healthz                                 -> {status: "ok"}
// An entry is {player_id, name, rank, score}. Errors are {error: {code, message}}.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "server/core/Limits.h"
#include "server/core/RateLimiter.h"
#include "server/core/Service.h"

namespace server {

struct Request {
  std::string method;  ///< "GET", "POST", "PUT"...
  std::string path;    ///< without the query
  std::vector<std::pair<std::string, std::string>> query;
  std::string authorization;  ///< the Authorization header, "" when absent
  std::string body;
  std::string remoteAddress;  ///< the peer's address, for per-address limits
};

struct Response {
  int status = 200;
  std::string body;    ///< JSON
  int retryAfter = 0;  ///< seconds, with 429
};

struct ApiDef {
  RateLimitDef perAddress{20, 60};  ///< every request of one address
  RateLimitDef perPlayer{10, 30};   ///< every request carrying one player's token
  std::size_t maxBodyBytes = Limits::kMaxBodyBytes;
  /// Told of failures of the store (the answer is a plain 503). Not told of refusals.
  std::function<void(const std::string&)> onInternalError;
};

class Api {
 public:
  Api(Service& service, ApiDef def) : service_(service), def_(std::move(def)), byAddress_(def_.perAddress),
                                      byPlayer_(def_.perPlayer) {}

  /// Answers one request. Never throws.
  Response Handle(const Request& request);
  /// The largest request body served.
  std::size_t MaxBodyBytes() const { return def_.maxBodyBytes; }
  /// An error answer {error: {code, message}}.
  static Response Error(int status, const std::string& code, const std::string& message);

 private:
  Response Route(const Request& request);
  std::string Player(const Request& request);

  Service& service_;
  ApiDef def_;
  RateLimiter byAddress_;
  RateLimiter byPlayer_;
};

}  // namespace server
