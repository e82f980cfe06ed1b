// libFuzzer target of the save-file reader. Build and run with tests/fuzz/run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/NrbfFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* broken = fuzz::RunNrbfInput(std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fprintf(stderr, "broken: %s\n", broken);
    std::abort();
  }
  return 0;
}
