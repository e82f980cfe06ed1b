/*
 * Parses answer bodies and copies out the fields the client needs, throwing "bad_answer" when a
 * required one is missing, of the wrong type or too large. Each reader goes through ParseObject
 * and then Text or EntryOf, so the limits live in one place. Error is the exception: it serves
 * requests already refused and falls back to general wording instead of throwing.
 */
#include "engine/services/ServicesAnswers.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFieldBytes = 1024;
constexpr std::size_t kMaxPageEntries = 100;

ServicesError Bad(const std::string& why) { return ServicesError("bad_answer", 0, "The service's answer " + why); }

json ParseObject(std::string_view body) {
  if (body.size() > ServicesAnswers::kMaxAnswerBytes) throw Bad("is too large");
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // line turns into "bad_answer".
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw Bad("is not a JSON object");
  return j;
}

std::string Text(const json& j, const char* name, bool allowEmpty = true) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) throw Bad(std::string("has no text \"") + name + "\"");
  const auto& s = it->get_ref<const std::string&>();
  // The limit counts bytes, not characters. An empty name is allowed, meaning the player has none,
  // while ids and tokens must have text.
  if (s.size() > kMaxFieldBytes || (!allowEmpty && s.empty())) throw Bad(std::string("has a bad \"") + name + "\"");
  return s;
}

LeaderboardEntry EntryOf(const json& j) {
  if (!j.is_object()) throw Bad("has an entry that is not an object");
  LeaderboardEntry e;
  e.playerId = Text(j, "player_id", false);
  e.playerName = Text(j, "name");
  auto rank = j.find("rank");
  // The range is checked as long long before narrowing to int. A rank of 3.0 is refused as not an
  // integer, and 18446744073709551615 converts to -1 and is refused as negative.
  if (rank == j.end() || !rank->is_number_integer() || rank->get<long long>() < 0 ||
      rank->get<long long>() > std::numeric_limits<int>::max())
    throw Bad("has a bad \"rank\"");
  e.rank = static_cast<int>(rank->get<long long>());
  auto score = j.find("score");
  if (score == j.end() || !score->is_number() || !std::isfinite(score->get<double>())) throw Bad("has a bad \"score\"");
  e.score = score->get<double>();
  return e;
}

}  // namespace

SessionAnswer ServicesAnswers::Session(std::string_view body) {
  json j = ParseObject(body);
  // Either all three fields are good or this throws, so the worker's tokens are not replaced by
  // half a session.
  return SessionAnswer{Text(j, "player_id", false), Text(j, "access_token", false), Text(j, "refresh_token", false)};
}

std::string ServicesAnswers::Name(std::string_view body) { return Text(ParseObject(body), "name"); }

LeaderboardEntry ServicesAnswers::Entry(std::string_view body) { return EntryOf(ParseObject(body)); }

LeaderboardPage ServicesAnswers::Page(std::string_view body) {
  json j = ParseObject(body);
  auto entries = j.find("entries");
  // The count is checked before any entry is read. One bad entry then refuses the whole page, so
  // no row is dropped silently.
  if (entries == j.end() || !entries->is_array() || entries->size() > kMaxPageEntries)
    throw Bad("has no list \"entries\" of at most 100");
  LeaderboardPage page;
  for (const json& e : *entries) page.entries.push_back(EntryOf(e));
  auto total = j.find("total");
  // Unlike the entries, a missing or non-integer total is forgiven: the number of rows on this
  // page stands in for it.
  page.total = (total != j.end() && total->is_number_integer()) ? total->get<long long>()
                                                                  : static_cast<long long>(page.entries.size());
  return page;
}

ServicesError ServicesAnswers::Error(int status, std::string_view body, const std::string& what) {
  // The defaults come first and are replaced one by one. A 409 whose body has the code
  // "name_taken" gives that code with status 409; a 502 with an HTML page gives "http_502". An
  // overlong code or message leaves its default in place.
  std::string code = "http_" + std::to_string(status);
  std::string message = what + " was refused (" + std::to_string(status) + ")";
  if (body.size() <= kMaxAnswerBytes) {
    json j = json::parse(body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_object()) {
      const json& e = j["error"];
      if (e.contains("code") && e["code"].is_string() && e["code"].get_ref<const std::string&>().size() <= 64)
        code = e["code"].get<std::string>();
      if (e.contains("message") && e["message"].is_string() &&
          e["message"].get_ref<const std::string&>().size() <= kMaxFieldBytes)
        message = what + " was refused (" + std::to_string(status) + "): " + e["message"].get<std::string>();
    }
  }
  return ServicesError(code, status, message);
}

}  // namespace engine
