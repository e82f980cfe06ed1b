#pragma once
// ServerKey: the signing key of access tokens, kept in a file of its own (64 hex digits), never in
// the source.
#include <filesystem>
#include <string>

namespace server {

class ServerKey {
 public:
  /// Writes a fresh random key to `file`, created with mode 0600; refuses to overwrite one.
  /// Throws std::runtime_error with the reason.
  static void WriteNew(const std::filesystem::path& file);
  /// The raw key in `file`. Throws std::runtime_error when the file is missing, unreadable or not
  /// 64 to 256 hex digits (a trailing newline is allowed).
  static std::string Load(const std::filesystem::path& file);
  /// The raw key from hex text (as in the file or the RAGWING_SERVER_KEY variable).
  static std::string FromText(std::string text);
  /// True when the file can be read by its group or others (worth a warning).
  static bool IsShared(const std::filesystem::path& file);
};

}  // namespace server
