// libFuzzer target of the name prompt's forbidden-word list reader. Build and run with
// tests/fuzz/run-badwords.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/BadWordsFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* broken = fuzz::RunBadWordsInput(std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fprintf(stderr, "broken: %s\n", broken);
    std::abort();
  }
  return 0;
}
