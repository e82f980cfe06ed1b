#pragma once
// BadWords: the reader of the name prompt's forbidden-word list, the text resource "badwords".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BadWords {
 public:
  /// The largest list read, bytes; a larger text is refused whole.
  static constexpr std::size_t MAX_BYTES = 1 << 20;

  /// The words of a list: one a line ("\r\n" or "\n"), white space at both ends removed, ASCII
  /// letters lower-cased, empty lines skipped; file order kept, duplicates too. Nothing, with the
  /// reason in `error`, for a text over MAX_BYTES.
  static std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* error);
};

}  // namespace game
