#pragma once
// NameRules: what a player's display name may be. The game checks the same rules before it sends
// a name; the server checks again because it trusts no client.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The rules of a display name (without its "#NNNN" suffix).
struct NameRulesDef {
  std::size_t minCharacters = 3;
  std::size_t maxCharacters = 10;
  /// Forbidden whole names, lower-case.
  std::vector<std::string> forbiddenWords;
};

class NameRules {
 public:
  explicit NameRules(NameRulesDef def) : def_(std::move(def)) {}

  /// Throws ApiError 400 "invalid_name" (length or characters) or 403 "name_forbidden".
  /// Allowed characters: ASCII "A" to "z" (letters and [ \ ] ^ _ `) and the digits.
  void Check(std::string_view name) const;

  /// A word list: one word a line, "\r\n" or "\n", trimmed, lower-cased, empty lines skipped.
  /// Throws std::invalid_argument for a text over 1 MiB or holding a NUL byte.
  static std::vector<std::string> ParseWordList(std::string_view text);

 private:
  NameRulesDef def_;
};

}  // namespace server
