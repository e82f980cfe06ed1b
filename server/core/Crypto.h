#pragma once
// Crypto: the few OpenSSL primitives the services need (random bytes, SHA-256, HMAC-SHA256).
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class Crypto {
 public:
  /// `n` bytes from the operating system's generator. Throws when it fails.
  static std::string RandomBytes(std::size_t n);
  /// A random token of `n` bytes in URL-safe base64 without padding.
  static std::string RandomToken(std::size_t n);
  /// Lower-case hex of the SHA-256 of `data` (64 characters).
  static std::string Sha256Hex(std::string_view data);
  /// The raw 32-byte HMAC-SHA256 of `data` under `key`.
  static std::string HmacSha256(std::string_view key, std::string_view data);
  /// URL-safe base64 without padding.
  static std::string Base64Url(std::string_view bytes);
  /// Lower-case hex of the bytes.
  static std::string Hex(std::string_view bytes);
  /// Bytes of a hex text (either case); false when it is not hex of even length.
  static bool FromHex(std::string_view hex, std::string& out);
  /// Compares in time that depends only on the lengths, so a guess learns nothing from timing.
  static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace server
