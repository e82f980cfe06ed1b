/*
 * Makes and checks tokens that carry their own player and expiry, so no stored state but the key
 * is needed. Issue and Verify both go through Sign, which must build the same message for both.
 */
#include "server/core/AccessTokens.h"

#include <charconv>

#include "server/core/ApiError.h"
#include "server/core/Crypto.h"
#include "server/core/Limits.h"

namespace server {

// The signature covers player and expiry together, so changing either one invalidates it.
std::string AccessTokens::Sign(std::string_view playerId, std::string_view expiry) const {
  std::string message = "access|";
  message += playerId;
  message += '|';
  message += expiry;
  return Crypto::Base64Url(Crypto::HmacSha256(key_, message));
}

std::string AccessTokens::Issue(const std::string& playerId, std::int64_t expiresAt) const {
  std::string expiry = std::to_string(expiresAt);
  return playerId + "." + expiry + "." + Sign(playerId, expiry);
}

std::string AccessTokens::Verify(std::string_view token, std::int64_t now) const {
  auto invalid = [] { return ApiError(401, "invalid_token", "the access token is not valid"); };
  if (token.size() > Limits::kMaxTokenLength) throw invalid();
  std::size_t a = token.find('.');
  std::size_t b = a == std::string_view::npos ? a : token.find('.', a + 1);
  // Exactly two dots are accepted; a third would leave the split ambiguous.
  if (b == std::string_view::npos || token.find('.', b + 1) != std::string_view::npos) throw invalid();
  std::string_view player = token.substr(0, a), expiry = token.substr(a + 1, b - a - 1), signature = token.substr(b + 1);
  // 19 digits is the longest a 64-bit value can have; from_chars rejects those that still
  // overflow.
  if (!Limits::IsPlayerId(player) || expiry.empty() || expiry.size() > 19) throw invalid();
  std::int64_t expiresAt = 0;
  auto [end, ec] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expiresAt);
  if (ec != std::errc() || end != expiry.data() + expiry.size()) throw invalid();
  // Checked before the expiry, so a forged token is reported as invalid, not as expired.
  if (!Crypto::Equal(signature, Sign(player, expiry))) throw invalid();
  // The expiry second itself already counts as expired.
  if (now >= expiresAt) throw ApiError(401, "token_expired", "the access token has expired");
  return std::string(player);
}

}  // namespace server
