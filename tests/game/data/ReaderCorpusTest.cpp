// The fuzz target's seed corpus, and every truncation and byte flip of the serializer's files,
// through the reader: refused cleanly or read and written back stably, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/fuzz/NrbfFuzzInput.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Bytes(const std::filesystem::path& p) { return engine::Files::ReadAll(p).value_or(""); }

TEST(ReaderCorpusTest, EverySeedRunsClean) {
  auto seeds = FilesIn(std::filesystem::path(RAGWING_SOURCE_DIR) / "tests/fuzz/corpus");
  auto fixtures = FilesIn(testsupport::Fixture("nrbf"));
  ASSERT_GE(seeds.size(), 5u);
  seeds.insert(seeds.end(), fixtures.begin(), fixtures.end());
  for (const auto& path : seeds) {
    const char* broken = fuzz::RunNrbfInput(Bytes(path));
    EXPECT_EQ(broken, nullptr) << path << ": " << broken;
  }
}

TEST(ReaderCorpusTest, EveryTruncationOfEveryFixtureIsRefused) {
  for (const auto& path : FilesIn(testsupport::Fixture("nrbf"))) {
    SCOPED_TRACE(path.filename().string());
    std::string bytes = Bytes(path);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      // A buffer of exactly the prefix, so the address sanitizer sees any read past its end.
      std::vector<char> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(engine::nrbf::NrbfReader::Read(std::string_view(prefix.data(), n)), engine::nrbf::NrbfError)
          << "a stream cut at byte " << n << " is incomplete";
    }
  }
}

TEST(ReaderCorpusTest, EveryByteFlipOfARecordRunsClean) {
  std::string bytes = Bytes(testsupport::Fixture("nrbf/shops.bin"));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string spoilt = bytes;
    spoilt[i] = static_cast<char>(~spoilt[i]);
    const char* broken = fuzz::RunNrbfInput(spoilt);
    ASSERT_EQ(broken, nullptr) << "byte " << i << ": " << broken;
  }
}

}  // namespace
