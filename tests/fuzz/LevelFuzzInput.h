#pragma once
// One input through the level file reader, shared by the libFuzzer target and the level tests.
// Any input may be refused with LevelFileError, which must name a line of the input.
#include <algorithm>
#include <string_view>

#include "content/levels/LevelFile.h"

namespace fuzz {

/// Reads `text` as a level file. Returns a description of a broken property, or nullptr.
/// Crashes, hangs and leaks are the sanitizers' to find.
inline const char* RunLevelInput(std::string_view text) {
  try {
    content::LevelDef level = content::LevelFile::Parse(text, "fuzz.json", "Fuzz");
    if (level.ground.empty() || level.limits.empty()) return "a level was read without ground or limits";
  } catch (const content::LevelFileError& e) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (text.size() <= content::LevelFile::MAX_BYTES && (e.Line() < 1 || e.Line() > lines))
      return "an error names a line the input does not have";
  }
  return nullptr;
}

}  // namespace fuzz
