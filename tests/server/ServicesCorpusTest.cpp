// The services fuzz target's seeds, and every truncation and byte flip of them, through the request
// handlers and parsers: each is refused cleanly or answered, never a crash or a broken answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/fuzz/ServicesFuzzInput.h"

namespace {

std::vector<std::string> Seeds() {
  std::vector<std::filesystem::path> paths;
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(RAGWING_SOURCE_DIR) /
                                                     "tests/fuzz/services-corpus"))
    if (e.is_regular_file()) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(engine::Files::ReadAll(p).value_or(""));
  return out;
}

TEST(ServicesCorpusTest, EverySeedItsTruncationsAndItsByteFlipsRunClean) {
  auto seeds = Seeds();
  ASSERT_GE(seeds.size(), 8u);
  for (const std::string& seed : seeds) {
    SCOPED_TRACE(seed);
    for (std::size_t n = 0; n <= seed.size(); ++n) {
      std::vector<char> prefix(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(n));
      const char* broken = fuzz::RunServicesInput(std::string_view(prefix.data(), n));
      ASSERT_EQ(broken, nullptr) << "cut at " << n << ": " << broken;
    }
    for (std::size_t i = 1; i < seed.size(); ++i) {
      std::string spoilt = seed;
      spoilt[i] = static_cast<char>(~spoilt[i]);
      const char* broken = fuzz::RunServicesInput(spoilt);
      ASSERT_EQ(broken, nullptr) << "byte " << i << ": " << broken;
    }
  }
}

}  // namespace
