/*
 * Turns one byte string into a call of a server or client entry point and checks what comes back.
 * RunServicesInput strips the first byte and hands the rest to a parser or, by way of FuzzRequest,
 * to the API that FuzzApi builds once and keeps. The exception types a parser uses to refuse input
 * are caught and count as a good outcome, while other exceptions escape to the caller. Because the
 * store lives as long as the process, a request can meet what earlier requests left in it.
 */
#pragma once
// One input through the game services' parsers and request handlers, shared by the libFuzzer
// target and the corpus test. The first byte picks the part:
//   0: a request to the API ("METHOD PATH?QUERY\nAuthorization\nbody"), on an in-memory store;
//   1: a service answer (the client's parsers); 2: services.json; 3: a forbidden-word list.
// Returns a description of a broken property, or nullptr. Crashes and leaks are the sanitizers'.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/services/ServicesAnswers.h"
#include "engine/services/ServicesSettings.h"
#include "server/core/Api.h"
#include "server/core/NameRules.h"
#include "server/core/Service.h"
#include "server/core/SqliteStore.h"

namespace fuzz {

// The key is constant, so an input replayed in another process meets the same one.
inline server::ServiceDef FuzzServiceDef() {
  server::ServiceDef def;
  def.signingKey = std::string(32, 'f');
  return def;
}

inline server::ApiDef FuzzApiDef() {
  server::ApiDef def;
  def.perAddress = {};
  def.perPlayer = {};
  return def;
}

// Both objects are built on the first call. The service comes first because the API is constructed
// from it, and statics are destroyed in reverse order, so the API goes before the service.
inline server::Api& FuzzApi() {
  static server::Service service(std::make_unique<server::SqliteStore>(":memory:", false), FuzzServiceDef());
  static server::Api api(service, FuzzApiDef());
  return api;
}

// Accepts any text and leaves missing parts empty, since substr up to npos takes all that is left.
// "GET /a?x=1&y\ntok\nhi" gives method GET, path /a, query x=1 and y with an empty value,
// authorization tok and body hi.
inline server::Request FuzzRequest(std::string_view text) {
  server::Request r;
  std::size_t line = text.find('\n');
  std::string_view first = text.substr(0, line);
  std::size_t space = first.find(' ');
  r.method = std::string(first.substr(0, space));
  std::string_view target = space == std::string_view::npos ? "" : first.substr(space + 1);
  std::size_t q = target.find('?');
  r.path = std::string(target.substr(0, q));
  if (q != std::string_view::npos) {
    std::string_view query = target.substr(q + 1);
    // Each round takes the text up to the next ampersand. "a&&b" gives an empty pair in the
    // middle, while a trailing ampersand adds nothing.
    while (!query.empty()) {
      std::size_t amp = query.find('&');
      std::string_view pair = query.substr(0, amp);
      // Splits at the first equals sign, so "a=b=c" is the key a with the value "b=c". Nothing is
      // percent-decoded here.
      std::size_t eq = pair.find('=');
      r.query.emplace_back(std::string(pair.substr(0, eq)),
                           eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
      query = amp == std::string_view::npos ? "" : query.substr(amp + 1);
    }
  }
  if (line != std::string_view::npos) {
    std::string_view rest = text.substr(line + 1);
    std::size_t second = rest.find('\n');
    r.authorization = std::string(rest.substr(0, second));
    // The body is all that follows the second newline, with its own newlines kept.
    if (second != std::string_view::npos) r.body = std::string(rest.substr(second + 1));
  }
  r.remoteAddress = "fuzz";
  return r;
}

inline const char* RunServicesInput(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  // The remainder makes every byte value a valid choice. The ASCII digits 0 to 3 pick parts 0 to
  // 3, as '0' is 48.
  const unsigned char part = static_cast<unsigned char>(bytes[0]) % 4;
  const std::string_view rest = bytes.substr(1);
  switch (part) {
    case 0: {
      server::Response res = FuzzApi().Handle(FuzzRequest(rest));
      if (res.status < 200 || res.status > 503) return "an answer with a status outside 200-503";
      // The false turns off exceptions, so malformed text comes back as a discarded value to test.
      auto body = nlohmann::json::parse(res.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return "an answer that is not a JSON object";
      if (res.status != 200 && !(body.contains("error") && body["error"].contains("code")))
        return "a refusal without an error code";
      // Lies inside the range accepted above, but counts as broken here: no request text may bring
      // the store down.
      if (res.status == 503) return "a request made the store fail";
      return nullptr;
    }
    case 1:
      for (int kind = 0; kind < 4; ++kind) {
        // The try is inside the loop, so a refusal by one parser does not keep the others from
        // seeing the same bytes.
        try {
          if (kind == 0) engine::ServicesAnswers::Session(rest);
          if (kind == 1) engine::ServicesAnswers::Name(rest);
          if (kind == 2) engine::ServicesAnswers::Entry(rest);
          if (kind == 3) {
            auto page = engine::ServicesAnswers::Page(rest);
            if (page.entries.size() > 100) return "a page of more than 100 entries";
          }
        } catch (const engine::ServicesError&) {
        }
      }
      engine::ServicesAnswers::Error(400, rest, "fuzz");
      return nullptr;
    case 2:
      try {
        auto data = engine::ServicesSettings::Parse(rest);
        auto again = engine::ServicesSettings::Parse(engine::ServicesSettings::Write(data));
        if (again.url != data.url || again.installs.size() != data.installs.size())
          return "settings that do not write and read back the same";
      } catch (const engine::ServicesError&) {
      }
      return nullptr;
    default:
      try {
        auto words = server::NameRules::ParseWordList(rest);
        for (const auto& w : words)
          if (w.empty()) return "an empty forbidden word";
      } catch (const std::invalid_argument&) {
      }
      return nullptr;
  }
}

}  // namespace fuzz
