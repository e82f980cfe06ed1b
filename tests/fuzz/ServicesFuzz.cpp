// libFuzzer target of the game services' request handlers and parsers. Build and run with
// tests/fuzz/run-services.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/ServicesFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* broken = fuzz::RunServicesInput(std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fprintf(stderr, "broken: %s\n", broken);
    std::abort();
  }
  return 0;
}
