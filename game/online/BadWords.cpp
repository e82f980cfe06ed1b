/*
 * Splits a word list into trimmed, lower-case words, one line at a time.
 */
#include "game/online/BadWords.h"

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::vector<std::string>> BadWords::Parse(std::string_view text, std::string* error) {
  if (text.size() > MAX_BYTES) {
    if (error) *error = "the list has " + std::to_string(text.size()) + " bytes, more than the 1 MiB a list may have";
    return std::nullopt;
  }
  std::vector<std::string> words;
  std::size_t start = 0;
  // For a\nb, 3 bytes long, the last line moves start to 4, which ends the loop. An empty text
  // runs once and gives no words.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);  // a "\r" before the "\n" goes with the trim
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (!line.empty()) {
      std::string word(line);
      // Compares plain byte ranges, so the result does not depend on the locale and the bytes of
      // UTF-8 multi-byte characters stay unchanged.
      for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      words.push_back(std::move(word));
    }
    start = end + 1;
  }
  return words;
}

}  // namespace game
