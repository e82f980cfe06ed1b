// libFuzzer target of the localisation table loader. Build and run with tests/fuzz/run-localisation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "tests/fuzz/LocalisationCsvFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);  // refused tables log an error each
  (void)quiet;
  if (const char* broken = fuzz::RunLocalisationCsvInput(std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fprintf(stderr, "broken: %s\n", broken);
    std::abort();
  }
  return 0;
}
