#pragma once
// What a fuzz driver runs: the check of one target, made from tests/fuzz/targets.cmake. Each
// target's check lives in a header of this folder as `const char* fuzz::Run...Input(std::string_view)`:
// it feeds one input to a reader of outside data and returns a description of a broken
// property, or nullptr. Crashes, hangs and leaks are the sanitizers' and the drivers' to find.
#include <string_view>

namespace fuzz {

/// The target's name, as in targets.cmake ("nrbf", "levels"...).
extern const char* const TARGET_NAME;
/// Runs the target's check over one input.
const char* Check(std::string_view input);

}  // namespace fuzz
