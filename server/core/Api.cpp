/*
 * Turns one request into one JSON response. Handle wraps Route, so failures thrown on the way
 * become error bodies: an ApiError keeps its own status and other exceptions become 503. Route
 * serves the health check first, then applies the address limit and the body size limit, and only
 * then matches paths and methods. The helpers check input and throw on bad fields, so the service
 * is called only with extracted values. Routes that act for a player go through Player, which
 * authenticates and applies a second limit.
 */
#include "server/core/Api.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/core/ApiError.h"

namespace server {
namespace {

using nlohmann::json;

json EntryJson(const Entry& e) {
  return json{{"player_id", e.playerId}, {"name", e.name}, {"rank", e.rank}, {"score", e.score}};
}

json SessionJson(const Session& s) {
  return json{{"player_id", s.playerId},
              {"access_token", s.accessToken},
              {"refresh_token", s.refreshToken},
              {"expires_in", s.expiresIn},
              {"token_type", "Bearer"}};
}

Response Ok(const json& body) { return Response{200, body.dump(), 0}; }

json Body(const Request& r) {
  // The false argument turns parse exceptions off; bad input yields a discarded value, tested
  // next, so the client gets a 400 and not the 503 for unexpected exceptions.
  json body = json::parse(r.body, nullptr, false);
  if (body.is_discarded()) throw ApiError(400, "invalid_json", "the body is not JSON");
  // Callers look fields up by name, which needs an object: valid JSON such as [1] or 5 stops here.
  if (!body.is_object()) throw ApiError(400, "invalid_json", "the body is not a JSON object");
  return body;
}

// A missing field and one of the wrong type give the same error. The limit counts bytes, not
// characters, so a two-byte UTF-8 letter uses up two.
std::string StringField(const json& body, const char* name, std::size_t maxBytes) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string())
    throw ApiError(400, "invalid_field", std::string(name) + " must be a string");
  const std::string& s = it->get_ref<const std::string&>();
  if (s.size() > maxBytes) throw ApiError(400, "invalid_field", std::string(name) + " is too long");
  return s;
}

// A query number: 1-10 decimal digits, given at most once; `fallback` when absent.
std::int64_t QueryNumber(const Request& r, const char* name, std::int64_t fallback) {
  // Points into the request's own query, so nothing is copied; null means the name has not been
  // seen yet.
  const std::string* found = nullptr;
  for (const auto& [k, v] : r.query)
    if (k == name) {
      if (found) throw ApiError(400, "invalid_field", std::string(name) + " is given twice");
      found = &v;
    }
  if (!found) return fallback;
  std::int64_t n = 0;
  const char* end = found->data() + found->size();
  auto [p, ec] = std::from_chars(found->data(), end, n);
  // from_chars would accept a minus sign and stop quietly at trailing text, so both are ruled out
  // here: "20" passes, while "-5", "20x" and "" fail. The empty test comes before the look at the
  // first character.
  if (found->empty() || found->size() > 10 || ec != std::errc() || p != end || (*found)[0] == '-')
    throw ApiError(400, "invalid_field", std::string(name) + " must be a whole number");
  return n;
}

// "/v1/leaderboards/{id}/{rest}" -> id and rest; false for other paths.
bool BoardPath(const std::string& path, std::string& board, std::string& rest) {
  static const std::string prefix = "/v1/leaderboards/";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  // "/v1/leaderboards/daily/scores" gives "daily" and "scores". Further slashes stay in rest, so a
  // longer path matches no route and ends as 404.
  std::size_t slash = path.find('/', prefix.size());
  if (slash == std::string::npos) return false;
  board = path.substr(prefix.size(), slash - prefix.size());
  rest = path.substr(slash + 1);
  return true;
}

}  // namespace

Response Api::Error(int status, const std::string& code, const std::string& message) {
  return Response{status, json{{"error", {{"code", code}, {"message", message}}}}.dump(), 0};
}

std::string Api::Player(const Request& r) {
  static const std::string scheme = "bearer ";
  const std::string& h = r.authorization;
  if (h.empty()) throw ApiError(401, "unauthorized", "this request needs an access token");
  // Needs at least one character after the scheme and its space, which also keeps the loop below
  // inside the header.
  bool bearer = h.size() > scheme.size();
  // Setting bit 0x20 lowers ASCII letters and leaves the space as it is, so "Bearer" and "BEARER"
  // both match.
  for (std::size_t i = 0; bearer && i < scheme.size(); ++i)
    bearer = (h[i] | 0x20) == scheme[i];
  if (!bearer) throw ApiError(401, "unauthorized", "the Authorization header must be \"Bearer <token>\"");
  std::string player = service_.Authenticate(h.substr(scheme.size()));
  // Counted only after authentication, so a request with a bad token uses up none of the player's
  // allowance. A non-zero result is the wait handed to the client.
  if (int wait = byPlayer_.Take(player, service_.NowMicros())) throw ApiError::RateLimited(wait);
  return player;
}

Response Api::Route(const Request& r) {
  const std::string& m = r.method;
  // Answered before the address limit, so frequent health checks are neither counted nor refused.
  if (r.path == "/healthz") {
    if (m != "GET") throw ApiError(405, "method_not_allowed", "use GET");
    return Ok(json{{"status", "ok"}});
  }
  if (int wait = byAddress_.Take(r.remoteAddress, service_.NowMicros())) throw ApiError::RateLimited(wait);
  // Comes before any parsing, so an oversized body is never turned into JSON.
  if (r.body.size() > def_.maxBodyBytes) throw ApiError(413, "payload_too_large", "the body is too large");

  // The two auth routes skip Player, since their callers come to obtain an access token.
  if (r.path == "/v1/auth/anonymous") {
    if (m != "POST") throw ApiError(405, "method_not_allowed", "use POST");
    json body = Body(r);
    return Ok(SessionJson(service_.SignInAnonymous(StringField(body, "install_id", Limits::kMaxInstallIdLength),
                                                   StringField(body, "secret", Limits::kMaxSecretLength))));
  }
  if (r.path == "/v1/auth/refresh") {
    if (m != "POST") throw ApiError(405, "method_not_allowed", "use POST");
    json body = Body(r);
    return Ok(SessionJson(service_.Refresh(StringField(body, "refresh_token", Limits::kMaxTokenLength))));
  }
  if (r.path == "/v1/me") {
    if (m != "GET") throw ApiError(405, "method_not_allowed", "use GET");
    std::string player = Player(r);
    return Ok(json{{"player_id", player}, {"name", service_.PlayerName(player)}});
  }
  if (r.path == "/v1/me/name") {
    if (m != "PUT") throw ApiError(405, "method_not_allowed", "use PUT");
    // Authentication runs before the body is parsed: a caller without a token gets 401 even when
    // the JSON is broken.
    std::string player = Player(r);
    json body = Body(r);
    return Ok(json{{"name", service_.SetPlayerName(player, StringField(body, "name", Limits::kMaxNameBytes))}});
  }
  std::string board, rest;
  if (BoardPath(r.path, board, rest)) {
    if (rest == "scores" && m == "POST") {
      std::string player = Player(r);
      json body = Body(r);
      auto it = body.find("score");
      // Integers and fractions both pass and reach the service as double; a quoted "12" is
      // refused.
      if (it == body.end() || !it->is_number()) throw ApiError(400, "invalid_field", "score must be a number");
      return Ok(EntryJson(service_.AddScore(player, board, it->get<double>())));
    }
    if (rest == "scores" && m == "GET") {
      // The player id is not needed here, but the call still demands a token and counts against
      // the player's limit.
      Player(r);
      Page page = service_.Scores(board, QueryNumber(r, "offset", 0),
                                  QueryNumber(r, "limit", static_cast<std::int64_t>(Limits::kDefaultPageLimit)));
      json entries = json::array();
      for (const Entry& e : page.entries) entries.push_back(EntryJson(e));
      return Ok(json{{"entries", std::move(entries)}, {"total", page.total}});
    }
    if (rest == "me" && m == "GET") return Ok(EntryJson(service_.PlayerEntry(Player(r), board)));
    // A known resource with an unsupported method gives 405; any other rest falls through to the
    // 404.
    if (rest == "scores" || rest == "me") throw ApiError(405, "method_not_allowed", "this method is not served here");
  }
  throw ApiError(404, "not_found", "no such resource");
}

Response Api::Handle(const Request& request) {
  try {
    return Route(request);
  } catch (const ApiError& e) {
    Response res = Error(e.Status(), e.Code(), e.what());
    res.retryAfter = e.RetryAfter();
    return res;
  } catch (const std::exception& e) {
    // The exception text goes only to this optional callback; the client gets a fixed message that
    // reveals no internals.
    if (def_.onInternalError) def_.onInternalError(e.what());
    return Error(503, "unavailable", "the service cannot answer now; try again later");
  } catch (...) {
    if (def_.onInternalError) def_.onInternalError("unknown failure");
    return Error(503, "unavailable", "the service cannot answer now; try again later");
  }
}

}  // namespace server
