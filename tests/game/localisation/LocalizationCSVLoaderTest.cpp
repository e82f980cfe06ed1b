// The text table loader: columns by header, commas inside quotes, trimming, skipped rows, line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/localisation/LocalizationCSVLoader.h"
#include "tests/fuzz/LocalisationCsvFuzzInput.h"

namespace {

using Table = game::LocalizationCSVLoader::Table;

// A new loader is used for each call, so no case sees another's text. "localisation" is just the
// name that error messages quote.
Table Load(const std::string& csv, const std::string& code) {
  game::LocalizationCSVLoader loader;
  loader.LoadText(csv, "localisation");
  return loader.GetDictionaryValues(code);
}

// Puts the key in the first column, English in the second and Spanish in the third, which is the
// layout the rows of each case follow.
const std::string HEADER = "\"Key\",\"en\",\"es\"\n";

// `rows` leaves out the header, which the loop adds; `en` and `es` are the full tables expected,
// so an extra entry fails as well as a missing one.
struct TableCase {
  const char* what;
  std::string rows;
  Table en;
  Table es;
};

TEST(LocalizationCSVLoaderTest, BuildsEachLanguagesTableFromItsColumn) {
  // In the trailing quote case the last field is "Play" followed by a space. The leading quote
  // goes, but the text ends in a space and not a quote, so the second quote is kept and the result
  // is Play, a quote and a space. The unquoted case also has no final line break.
  const TableCase cases[] = {
      {"plain quoted row", "\"play\",\"Play\",\"Jugar\"\n", {{"play", "Play"}}, {{"play", "Jugar"}}},
      {"commas inside quotes stay in the text",
       "\"greeting\",\"Hello, friend\",\"Hola, amigo\"\n",
       {{"greeting", "Hello, friend"}},
       {{"greeting", "Hola, amigo"}}},
      {"unquoted fields", "play,Play,Jugar", {{"play", "Play"}}, {{"play", "Jugar"}}},
      {"a row without Spanish gives only English", "\"only\",\"Only\"\n", {{"only", "Only"}}, {}},
      {"a key alone gives nothing", "\"lonely\"\n", {}, {}},
      {"the first of two rows with one key wins",
       "\"play\",\"Play\",\"Jugar\"\n\"play\",\"Again\",\"Otra\"\n",
       {{"play", "Play"}},
       {{"play", "Jugar"}}},
      {"leading space and quotes go, trailing quote before a space stays",
       "\"a\", \"Play\",\"Play\" \n",
       {{"a", "Play"}},
       {{"a", "Play\" "}}},
      {"empty rows are skipped", "\n\n\"play\",\"Play\",\"Jugar\"\n\n", {{"play", "Play"}}, {{"play", "Jugar"}}},
      {"an empty text is kept", "\"blank\",\"\",\"\"\n", {{"blank", ""}}, {{"blank", ""}}},
      {"keys are exact", "\"Play\",\"Upper\",\"Mayus\"\n\"play\",\"lower\",\"minus\"\n",
       {{"Play", "Upper"}, {"play", "lower"}},
       {{"Play", "Mayus"}, {"play", "minus"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(HEADER + c.rows, "en"), c.en);
    EXPECT_EQ(Load(HEADER + c.rows, "es"), c.es);
  }
}

TEST(LocalizationCSVLoaderTest, CarriageReturnLineEndsGiveTheSameTables) {
  std::string lf = HEADER + "\"play\",\"Play\",\"Jugar\"\n\"greeting\",\"Hello, friend\",\"Hola, amigo\"\n";
  std::string crlf;
  // Each line feed becomes a carriage return and a line feed. Spanish is the last column, so a
  // carriage return left in place would show up there.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const char* code : {"en", "es"}) {
    EXPECT_EQ(Load(crlf, code), Load(lf, code)) << code;
    // Two empty tables would compare equal, so the size shows that both rows were really read.
    EXPECT_EQ(Load(crlf, code).size(), 2u);
  }
}

TEST(LocalizationCSVLoaderTest, TheFirstHeaderCellContainingTheCodeChoosesTheColumn) {
  // Columns are found by substring, so "en-GB" counts as English and the first match wins.
  std::string csv = "\"Key\",\"es\",\"en-GB\",\"en\"\n\"k\",\"ES\",\"GB\",\"EN\"\n";
  // "en" is looked for in Key, es, en-GB and en in turn. It is first contained in en-GB, so the
  // text is GB although a later cell matches exactly.
  EXPECT_EQ(Load(csv, "en"), (Table{{"k", "GB"}}));
  EXPECT_EQ(Load(csv, "es"), (Table{{"k", "ES"}}));
}

TEST(LocalizationCSVLoaderTest, AHeaderWithoutTheLanguageGivesAnEmptyTableAndSaysSo) {
  // The errors are expected here, so they are kept off the test's output and read from the
  // capture.
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  EXPECT_TRUE(Load("\"Key\",\"en\"\n\"play\",\"Play\"\n", "es").empty());
  // An empty text has no header row at all and ends in the same message as a header that lacks the
  // language.
  EXPECT_TRUE(Load("", "en").empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Localisation resource \"localisation\" has no \"es\" column",
                                      "Localisation resource \"localisation\" has no \"en\" column"}));
}

TEST(LocalizationCSVLoaderTest, AMissingResourceGivesAnEmptyTableAndSaysSo) {
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  game::LocalizationCSVLoader loader;
  EXPECT_FALSE(loader.LoadCSV("no-such-table"));
  // Asking for a language after a failed load is allowed. It gives an empty table and adds no
  // complaint about a missing column, so the log holds one error.
  EXPECT_TRUE(loader.GetDictionaryValues("en").empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Localisation resource \"no-such-table\" not found"}));
}

TEST(LocalizationCSVLoaderTest, FuzzSeedsAndEveryCutOfThemRunClean) {
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  std::filesystem::path root(RAGWING_SOURCE_DIR);
  std::vector<std::filesystem::path> seeds{root / "assets/resources/localisation.csv"};
  for (auto& e : std::filesystem::directory_iterator(root / "tests/fuzz/localisation-corpus")) seeds.push_back(e.path());
  // The shipped table counts as one seed, so at least four must come from the corpus folder; a
  // nearly empty folder would otherwise pass unnoticed.
  ASSERT_GE(seeds.size(), 5u);
  for (const auto& path : seeds) {
    std::string text = engine::Files::ReadAll(path).value_or("");
    // The step grows with the length: 1 byte up to 64, 2 bytes at 64 and 11 at 640. Short cuts,
    // which end in the header and first rows, are tried one by one, and a long table does not take
    // thousands of runs.
    for (std::size_t n = 0; n <= text.size(); n += 1 + n / 64) {
      // A null result means that the input kept the loader's rules; otherwise the text says which
      // one was broken.
      const char* broken = fuzz::RunLocalisationCsvInput(std::string_view(text).substr(0, n));
      ASSERT_EQ(broken, nullptr) << path << " cut at " << n << ": " << broken;
    }
  }
}

}  // namespace
