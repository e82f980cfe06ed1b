/*
 * Checks ids and tokens by length and characters alone, without looking up whether they exist.
 */
#include "server/core/Limits.h"

namespace server {
namespace {

// Explicit ASCII ranges keep the answer independent of the locale, unlike std::isalnum.
bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool Limits::IsPlayerId(std::string_view id) {
  // The length is checked first, so id[0] exists and substr(1) leaves 13 characters.
  if (id.size() != 14 || id[0] != 'p') return false;
  for (char c : id.substr(1))
    if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7'))) return false;
  return true;
}

bool Limits::IsToken(std::string_view text, std::size_t min, std::size_t max) {
  if (text.size() < min || text.size() > max) return false;
  for (char c : text)
    if (!IsTokenChar(c)) return false;
  return true;
}

bool Limits::IsBoardId(std::string_view id) {
  if (id.empty() || id.size() > kMaxBoardIdLength) return false;
  for (char c : id)
    if (!IsTokenChar(c)) return false;
  return true;
}

}  // namespace server
