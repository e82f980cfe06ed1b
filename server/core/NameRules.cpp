/*
 * Decides whether a display name is acceptable and turns a word list text into words fit for that
 * check. Check tests length, then characters, then the forbidden words, and throws at the first
 * rule broken. ParseWordList lower-cases with the same Lower as Check, so its words compare equal
 * to a lowered name.
 */
#include "server/core/NameRules.h"

#include <algorithm>
#include <stdexcept>

#include "server/core/ApiError.h"
#include "server/core/Limits.h"

namespace server {
namespace {

constexpr std::size_t kMaxWordListBytes = 1 << 20;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

void NameRules::Check(std::string_view name) const {
  if (name.size() < def_.minCharacters || name.size() > def_.maxCharacters || name.size() > Limits::kMaxNameBytes)
    throw ApiError(400, "invalid_name",
                   "a name has " + std::to_string(def_.minCharacters) + " to " + std::to_string(def_.maxCharacters) +
                       " characters");
  // Bytes outside ASCII fail whether char is signed or not: they are either negative or above 'z'.
  // Length in bytes therefore equals length in characters for a name that passes.
  for (char c : name)
    if (!((c >= 'A' && c <= 'z') || (c >= '0' && c <= '9')))
      throw ApiError(400, "invalid_name", "a name holds only letters, digits and [ \\ ] ^ _ `");
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  // Only the whole name is compared: a forbidden "troll" refuses "TROLL" but lets "trolley" pass.
  // An entry holding capitals would never match.
  if (std::find(def_.forbiddenWords.begin(), def_.forbiddenWords.end(), lower) != def_.forbiddenWords.end())
    throw ApiError(403, "name_forbidden", "this name is not allowed");
}

std::vector<std::string> NameRules::ParseWordList(std::string_view text) {
  if (text.size() > kMaxWordListBytes) throw std::invalid_argument("the word list is larger than 1 MiB");
  if (text.find('\0') != std::string_view::npos) throw std::invalid_argument("the word list holds a NUL byte");
  std::vector<std::string> words;
  std::size_t start = 0;
  // start may equal the size, giving one last empty line that is skipped. For "a\nb" start goes 0,
  // 2, 4 and the loop ends as 4 > 3.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (!line.empty()) {
      std::string word(line);
      std::transform(word.begin(), word.end(), word.begin(), Lower);
      words.push_back(std::move(word));
    }
    start = end + 1;
  }
  return words;
}

}  // namespace server
