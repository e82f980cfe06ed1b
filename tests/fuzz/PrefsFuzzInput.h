#pragma once
// One input through the preferences reader (prefs.json). Any text gives the preferences, which
// write and read back the same, or a refusal with a reason.
#include <string>
#include <string_view>

#include "engine/core/Prefs.h"

namespace fuzz {

/// Reads `text` as a preferences file. Returns a description of a broken property, or nullptr.
inline const char* RunPrefsInput(std::string_view text) {
  using engine::Prefs;
  std::string problem;
  auto values = Prefs::Parse(text, problem);
  if (!values) return problem.empty() ? "a refusal without a reason" : nullptr;
  if (text.size() > Prefs::MAX_BYTES) return "a file over the limit was read";
  auto again = Prefs::Parse(Prefs::Write(*values), problem);
  if (!again || *again != *values) return "preferences that do not write and read back the same";
  return nullptr;
}

}  // namespace fuzz
