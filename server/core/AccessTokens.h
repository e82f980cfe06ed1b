#pragma once
// AccessTokens: short-lived signed access tokens, "<player id>.<expiry>.<signature>".
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

/// Issues and checks access tokens signed with HMAC-SHA256 under the server's key.
class AccessTokens {
 public:
  /// `key` is the raw signing key (at least 32 bytes; checked by the caller).
  explicit AccessTokens(std::string key) : key_(std::move(key)) {}

  /// A token for `playerId` that expires at `expiresAt` (Unix seconds).
  std::string Issue(const std::string& playerId, std::int64_t expiresAt) const;
  /// The player of a token signed by this key and not expired at `now` (Unix seconds).
  /// Throws ApiError 401 "invalid_token" (malformed or forged) or "token_expired".
  std::string Verify(std::string_view token, std::int64_t now) const;

 private:
  std::string Sign(std::string_view playerId, std::string_view expiry) const;
  std::string key_;
};

}  // namespace server
