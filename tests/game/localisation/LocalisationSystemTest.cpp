// The lazy text lookup, localised labels, and the shipped table itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/LocalisedText.h"
#include "game/localisation/LocalizationCSVLoader.h"
#include "tests/game/localisation/TestTable.h"
#include "tests/support/EngineTest.h"

namespace {

using game::LocalisationSystem;
using Lang = LocalisationSystem::Language;

// The table is a member, so it replaces the resource after the engine fixture is built and puts
// the shipped one back before that fixture is torn down.
class LocalisationSystemTest : public testsupport::EngineTest {
 protected:
  // The "only" row stops after its English text, which gives the tests a key that exists in one
  // language and not in the other.
  testsupport::TestLocalisationTable table{"\"Key\",\"en\",\"es\"\n\"play\",\"Play\",\"Jugar\"\n\"only\",\"Only\"\n"};
};

TEST_F(LocalisationSystemTest, TheFirstLookupBuildsBothTablesOnceAndLogsTheLanguage) {
  LocalisationSystem::language = Lang::English;
  // The table's constructor resets the lookup, so nothing is built until the first value is asked
  // for.
  EXPECT_FALSE(LocalisationSystem::isInit);
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("play"), "Play");
  EXPECT_TRUE(LocalisationSystem::isInit);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"LocalisationSystem initialised. Language: English"}));

  table.Write("\"Key\",\"en\",\"es\"\n\"play\",\"Changed\",\"Cambiado\"\n");  // not read again
  LocalisationSystem::language = Lang::Spanish;
  // The Spanish table was filled by the English lookup above, before the file changed, so the old
  // text comes back. Switching language picks another table and builds nothing, so the log gains
  // no line.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("play"), "Jugar");
  EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(LocalisationSystemTest, AKeyWithoutATextReadsAsItself) {
  LocalisationSystem::language = Lang::English;
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("only"), "Only");
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("missing.key"), "missing.key");
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("Play"), "Play");  // exact match only
  LocalisationSystem::language = Lang::Spanish;
  // The row has no Spanish text, so the key comes back in lower case, where English gave "Only".
  // There is no falling back to the other language and no message.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("only"), "only");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"LocalisationSystem initialised. Language: English"}));
}

TEST_F(LocalisationSystemTest, WithoutTheResourceEveryKeyReadsAsItselfAndTheErrorIsSaidOnce) {
  // The file can still be removed after the fixture has written it, because it is not opened
  // before the first lookup.
  std::filesystem::remove(table.File());
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("play"), "play");
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("play"), "play");
  // A failed load counts as initialised too, so the second lookup neither tries again nor repeats
  // the error. The language is Spanish because this test sets none and the table's destructor puts
  // Spanish back after each test.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Localisation resource \"localisation\" not found",
                                                   "LocalisationSystem initialised. Language: Spanish"}));
}

TEST_F(LocalisationSystemTest, ALabelShowsItsKeysTextOnStartAndKeepsIt) {
  engine::Scene& scene = EmptyScene();
  auto& o = scene.CreateObject("Title");
  auto& label = o.AddComponent<engine::TextLabel>();
  auto& text = o.AddComponent<game::LocalisedText>();
  text.key = "play";
  EXPECT_EQ(label.Text(), "");
  // The label is filled when the component starts, which takes a frame; until then its text is
  // empty.
  Frames(1);
  EXPECT_EQ(label.Text(), "Jugar");
  LocalisationSystem::language = Lang::English;  // shown texts are not refreshed
  Frames(1);
  EXPECT_EQ(label.Text(), "Jugar");
  // Asking again looks the key up in the language that is current now.
  text.SetText("play");
  EXPECT_EQ(label.Text(), "Play");
}

// The shipped table: its header finds both columns, and every key has both texts.
TEST(ShippedLocalisationTest, EveryKeyHasAnEnglishAndASpanishText) {
  // The path is built from the source folder and not through Resources, so the check reads the
  // real table whatever assets folder is set. value() throws if the file cannot be read.
  std::string csv = engine::Files::ReadAll(std::filesystem::path(RAGWING_SOURCE_DIR) / "assets/resources/localisation.csv").value();
  game::LocalizationCSVLoader loader;
  loader.LoadText(csv, "localisation");
  auto en = loader.GetDictionaryValues("en");
  auto es = loader.GetDictionaryValues("es");

  std::set<std::string> rowKeys;
  std::size_t dataRows = 0;
  std::string_view rest = csv;
  // Skips the header row. If there were no line break, find would give npos, and adding 1 wraps to
  // 0, so nothing would be removed.
  rest.remove_prefix(rest.find('\n') + 1);
  while (!rest.empty()) {
    std::string_view row = rest.substr(0, rest.find('\n'));
    // Drops the row and its line break. A last row without a line break has nothing after it, and
    // the minimum keeps the count from passing the end.
    rest.remove_prefix(std::min(rest.size(), row.size() + 1));
    ++dataRows;
    // The loader's own SplitRow and Trim are used, so the key has the form under which the tables
    // store it.
    std::string key(game::LocalizationCSVLoader::Trim(game::LocalizationCSVLoader::SplitRow(row)[0]));
    // The tables hide a repeated key, since the first row wins, so duplicates have to be caught on
    // the raw rows.
    EXPECT_TRUE(rowKeys.insert(key).second) << "key listed twice: " << key;
    // This must stop the test before en[key] is used: operator[] would insert an empty entry for a
    // missing key and change the sizes compared at the end.
    ASSERT_TRUE(en.contains(key) && es.contains(key)) << "key without both texts: " << key;
    for (const std::string& text : {en[key], es[key]}) {
      // An empty text has no last character, so back() must not be reached for one.
      ASSERT_FALSE(text.empty()) << key;
      EXPECT_NE(text.back(), ' ') << "trailing space kept in " << key;
    }
  }
  // With unique keys, equal sizes mean that each row gave an entry and that neither table holds a
  // key from elsewhere.
  EXPECT_EQ(en.size(), dataRows);
  EXPECT_EQ(es.size(), dataRows);
  // Keys the game's code looks up itself.
  for (const char* key : {"menu.shop.failedToInit", "menu.shop.adShowFailure"}) {
    EXPECT_TRUE(en.contains(key) && es.contains(key)) << key;
  }
}

}  // namespace
