#pragma once
// ServicesAnswers: reads the service's JSON answers, checking every field's type and size, so a
// bad or hostile answer becomes a ServicesError "bad_answer", never a crash or a wrong value.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/services/GameServices.h"

namespace engine {

/// A sign-in or refresh answer.
struct SessionAnswer {
  std::string playerId;
  std::string accessToken;
  std::string refreshToken;
};

class ServicesAnswers {
 public:
  /// Answers larger than this are refused before they are read.
  static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

  static SessionAnswer Session(std::string_view body);
  /// The "name" field of /v1/me or /v1/me/name.
  static std::string Name(std::string_view body);
  static LeaderboardEntry Entry(std::string_view body);
  static LeaderboardPage Page(std::string_view body);
  /// The error of a refused request: code and message from the body when it has them, else
  /// "http_<status>".
  static ServicesError Error(int status, std::string_view body, const std::string& what);
};

}  // namespace engine
