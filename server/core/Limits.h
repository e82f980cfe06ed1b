#pragma once
// Limits: the sizes and forms that every request field is checked against.
#include <cstddef>
#include <string_view>

namespace server {

struct Limits {
  static constexpr std::size_t kMaxBodyBytes = 4096;       ///< a larger request body is refused with 413
  static constexpr std::size_t kMaxTokenLength = 256;      ///< access and refresh tokens
  static constexpr std::size_t kMinInstallIdLength = 16;
  static constexpr std::size_t kMaxInstallIdLength = 64;
  static constexpr std::size_t kMinSecretLength = 32;      ///< secrets are random; shorter ones guess too easily
  static constexpr std::size_t kMaxSecretLength = 128;
  static constexpr std::size_t kMaxNameBytes = 64;         ///< before the character rules look at it
  static constexpr std::size_t kMaxBoardIdLength = 64;
  static constexpr std::size_t kMaxPageLimit = 100;        ///< larger page limits are capped to this
  static constexpr std::size_t kDefaultPageLimit = 10;
  static constexpr long long kMaxOffset = 1'000'000'000;
  static constexpr double kMaxScore = 1e15;                ///< scores are 0 ... this

  /// Ids the server makes: "p" and 13 lower-case base32 characters.
  static bool IsPlayerId(std::string_view id);
  /// Install ids, secrets and refresh tokens: URL-safe base64 characters only, within the bounds.
  static bool IsToken(std::string_view text, std::size_t min, std::size_t max);
  /// Leaderboard ids: 1-64 of A-Z a-z 0-9 _ -.
  static bool IsBoardId(std::string_view id);
};

}  // namespace server
