#pragma once
// One input through the input-script reader (--input-script). Any text gives a script whose
// changes are in time order and in their axes' ranges, or a refusal that names one of its lines.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputNames.h"
#include "engine/input/InputScript.h"

namespace fuzz {

/// Reads `text` as an input script. Returns a description of a broken property, or nullptr.
inline const char* RunInputScriptInput(std::string_view text) {
  using engine::InputScript;
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  std::string error;
  auto script = InputScript::Parse(text, error);
  if (!script) {
    if (error.empty()) return "a refusal without a reason";
    if (text.size() > InputScript::MAX_BYTES) return nullptr;
    if (error.rfind("line ", 0) != 0) return "a refusal that names no line";
    long line = std::strtol(error.c_str() + 5, nullptr, 10);
    if (line < 1 || static_cast<std::size_t>(line) > lines) return "a refusal that names a line the text does not have";
    return nullptr;
  }
  if (text.size() > InputScript::MAX_BYTES) return "a script over the limit was read";
  if (script->Entries().size() > lines) return "more changes than lines";
  double time = 0;
  int line = 0;
  for (const auto& e : script->Entries()) {
    if (!std::isfinite(e.time) || e.time < time || e.time > 86400) return "a change out of time order or range";
    if (e.line <= line || static_cast<std::size_t>(e.line) > lines) return "a change on a line out of order";
    const bool jump = e.axis == engine::axis::JUMP;
    if (!jump && e.axis != engine::axis::HORIZONTAL && e.axis != engine::axis::VERTICAL)
      return "a change of an unknown axis";
    if (!(e.value >= (jump ? 0.0f : -1.0f) && e.value <= 1.0f)) return "a value out of its axis's range";
    time = e.time;
    line = e.line;
  }
  return nullptr;
}

}  // namespace fuzz
