#pragma once
// One input through the forbidden-word list reader, shared by the libFuzzer target and the corpus
// test. Any text up to the limit gives a list of trimmed lower-case words, each from one of its
// lines; a longer text is refused with a reason.
#include <string>
#include <string_view>

#include "game/online/BadWords.h"

namespace fuzz {

/// Reads `text` as a list. Returns a description of a broken property, or nullptr. Crashes, hangs
/// and leaks are the sanitizers' to find.
inline const char* RunBadWordsInput(std::string_view text) {
  std::string error;
  auto words = game::BadWords::Parse(text, &error);
  if (!words) {
    if (text.size() <= game::BadWords::MAX_BYTES) return "a text within the limit was refused";
    return error.empty() ? "a refusal without a reason" : nullptr;
  }
  if (text.size() > game::BadWords::MAX_BYTES) return "a text over the limit was read";
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (words->size() > lines) return "more words than lines";
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const std::string& w : *words) {
    if (w.empty()) return "an empty word";
    if (w.find('\n') != std::string::npos) return "a word runs over a line's end";
    if (std::string_view(" \t\r\v\f").find(w.front()) != std::string_view::npos ||
        std::string_view(" \t\r\v\f").find(w.back()) != std::string_view::npos)
      return "a word kept white space at an end";
    for (char c : w)
      if (c >= 'A' && c <= 'Z') return "a word kept a capital";
    if (lower.find(w) == std::string::npos) return "a word that is not in the text";
  }
  if (game::BadWords::Parse(text, nullptr) != words) return "the same text gave two different lists";
  return nullptr;
}

}  // namespace fuzz
