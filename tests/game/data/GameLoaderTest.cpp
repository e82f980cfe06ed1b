// The game loader on a small catalogue of its own: stars, results, shops, migrations, language and
// the rename cooldown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "game/data/GameEvent.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/SaveSystem.h"
#include "tests/support/EngineTest.h"

using engine::DateTime;
using engine::LogLevel;
using game::GameLoaderSO;
using game::PlayerData;
using Lang = game::LocalisationSystem::Language;

namespace {

// Assets outlive the engine, as content's do.
struct LoaderAssets {
  game::FloatVariable levelBest{"LevelBest"};
  game::FloatVariable endlessBest{"EndlessBest"};
  game::IntVariable totalStars{"TotalStars"};
  game::IntVariable money{"Money"};
  game::GameEvent starsChanged{"StarsChanged"};
  game::LevelSO levels[5] = {game::LevelSO{"L1"}, game::LevelSO{"L2"}, game::LevelSO{"L3"}, game::LevelSO{"L4"},
                             game::LevelSO{"L5"}};
  game::LevelContainerSO container{"LevelContainer"};
  game::LevelSO endless{"Endless"};
  game::ControlTypeControllerSO input{"Input"};
  game::ShopSO trails{"Trails"};
  game::ShopSO hats{"Hats"};
  GameLoaderSO loader{"GameLoader"};
  // The loader never reads the system clock in these tests. Its clock returns this member at the
  // time of each call, so assigning a new value here moves the loader's time forward or back.
  DateTime now = DateTime::FromCivil(2025, 5, 1, 10, 0, 0, engine::DateTimeKind::Local);

  LoaderAssets() {
    // A raised event leaves a line "Event raised! StarsChanged" in the log, which is how the tests
    // count the writes to the star total.
    totalStars.onChange = starsChanged;
    for (int i = 0; i < 5; ++i) {
      // The index is the level's slot in the saved Highscores list. With levels[3] as the current
      // level, a save writes slot 3, so index and position in the container have to agree.
      levels[i].index = i;
      container.levels.emplace_back(levels[i]);
    }
    // The second value of each item is its owned flag. Trails starts with only item 0 owned and
    // hats with both, so a test can tell a flag taken from the record from one left over in the
    // asset.
    trails.items = {{0, true}, {10, false}, {20, false}};
    hats.items = {{0, true}, {30, true}};
    loader.HighScoreVariable = levelBest;
    loader.EndlessHighScoreVariable = endlessBest;
    loader.LevelContainer = container;
    loader.EndlessLevel = endless;
    loader.InputController = input;
    loader.TotalStars = totalStars;
    // A shop's position here is its position in equippedStoreItems and ownedStoreItems: trails
    // uses entry 0, hats entry 1. Reordering the list would hand each shop the other's saved
    // state.
    loader.shops = {trails, hats};
    loader.moneyVariable = money;
    loader.clock = [this] { return now; };
  }
};

// The base order matters. LoaderAssets comes first, so it is built before the engine and destroyed
// after it; swapping the two bases would leave the engine running on destroyed assets.
class GameLoaderTest : public LoaderAssets, public testsupport::EngineTest {
 protected:
  // The override is static and outlives the fixture, so a language set by one test would otherwise
  // carry over to the next test of the process.
  ~GameLoaderTest() override { engine::Application::SetLanguageOverride(""); }

  void Store(const PlayerData& p) { game::SaveSystem::SavePlayerData(p); }
  // Reads the file again instead of asking the loader, so it shows what was really written. When
  // no record can be loaded, value() throws and the test fails there.
  PlayerData Stored() { return game::SaveSystem::LoadPlayerData().value(); }
  // Takes the scores from the level assets, not from the record, so it shows what loading pushed
  // into them. There are five entries however long the saved list is.
  std::vector<float> LevelScores() const {
    std::vector<float> out;
    for (const auto& l : levels) out.push_back(l.highscore);
    return out;
  }
  // Loads `p` from the file as a start would, then forgets the lines that logged.
  void StartWith(const PlayerData& p) {
    // Going through the file means that the loader sees a record which has been serialized and
    // read back. The log is cleared last, so later counts cover only what the test itself does.
    Store(p);
    loader.LoadPlayerData();
    log.Clear();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the text, so this drops the lines that
    // begin with the prefix and keeps those that merely contain it.
    for (auto& t : log.Texts())
      if (t.rfind("Event raised! ", 0) != 0) out.push_back(t);
    return out;
  }
};

TEST_F(GameLoaderTest, ResultsTurnIntoStarsAtTheirThresholds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each threshold is inclusive and is paired with a value just below it: 1.0 gives 3 but 0.99
  // gives 2, 0.5 gives 2 but 0.49 gives 1, 0.2 gives 1 but 0.19 gives 0. Results above 1 stay at 3
  // stars. NaN fails every ordered comparison, so it has to end at 0 like a negative result.
  std::vector<std::pair<float, int>> cases = {{1.0f, 3}, {0.99f, 2}, {0.5f, 2}, {0.49f, 1}, {0.2f, 1},
                                              {0.19f, 0}, {0.0f, 0},  {1.7f, 3}, {nan, 0},   {-1.0f, 0}};
  for (auto [h, stars] : cases) EXPECT_EQ(GameLoaderSO::HighscoreToStars(h), stars) << h;
}

TEST_F(GameLoaderTest, LoadingResultsFillsTheCatalogueAndCountsTheStars) {
  PlayerData p;
  p.Highscores = std::vector<float>{1.0f, 0.6f, 0.1f};
  StartWith(p);
  // The record has three results for five levels, so the last two levels show 0.
  EXPECT_EQ(LevelScores(), (std::vector<float>{1.0f, 0.6f, 0.1f, 0, 0}));
  // 1.0 counts 3 stars, 0.6 counts 2 and 0.1 counts none, which makes 5.
  EXPECT_EQ(totalStars.Value(), 5);

  log.Clear();
  loader.LoadHighscores(p.Highscores);
  // Three results and the reset make 4. The result 0.1 adds no stars but still raises the event,
  // so the count follows writes, not changes of the total.
  EXPECT_EQ(log.Count(LogLevel::Info, "Event raised! StarsChanged"), 4) << "the reset, then once per saved result";

  // More results than levels: the extra ones count for nothing and stay in the file.
  p.Highscores = std::vector<float>{0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 1.0f, 1.0f};
  StartWith(p);
  // Five results of 0.2 give one star each. Had the two extra results of 1.0 counted, the total
  // would be 11.
  EXPECT_EQ(totalStars.Value(), 5);
  // No level is current after a load, so this save leaves the results alone and all seven have to
  // come back, including the two without a level.
  loader.SavePlayerData();
  EXPECT_EQ(Stored().Highscores->size(), 7u);
}

TEST_F(GameLoaderTest, SavingAResultUpdatesTheListAndTheStars) {
  struct Case {
    std::vector<float> before;
    // A zero-based index into levels, and so the slot that the save is expected to write.
    int level;
    float result;
    std::vector<float> after;
    int starDelta;
  };
  // In the second case the list has one entry and slot 3 is written, so slots 1 and 2 are filled
  // with 0 and only the 2 stars of 0.7 are added. In the last case 0.9 was worth 2 stars and 0.1
  // is worth none, so the total falls by 2: the save replaces a better result without comparing.
  std::vector<Case> cases = {
      {{0.3f, 0.3f}, 1, 0.6f, {0.3f, 0.6f}, 1},           // 2 stars instead of 1
      {{0.5f}, 3, 0.7f, {0.5f, 0, 0, 0.7f}, 2},           // first result of level 4 fills the gap
      {{1.0f}, 0, 1.0f, {1.0f}, 0},                       // an unchanged result is rewritten
      {{0.9f}, 0, 0.1f, {0.1f}, -2},                      // the caller decides what is better
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerData p;
    p.Highscores = c.before;
    StartWith(p);
    // Read after StartWith, because loading has already counted the stars of the old list. Only
    // the difference made by the save is left to check.
    int starsBefore = totalStars.Value();
    // Has to follow StartWith, since loading clears the current level. Set earlier, it would be
    // lost and the save would leave the results untouched.
    container.currentLevel = levels[c.level];
    // The save takes the result from this variable, not from the level's own highscore.
    levelBest.SetValue(c.result);
    loader.SavePlayerData();
    EXPECT_EQ(Stored().Highscores, c.after);
    EXPECT_EQ(totalStars.Value() - starsBefore, c.starDelta);
    // Store also saved the record, but StartWith cleared the log afterwards, so the one line
    // belongs to the loader's save.
    EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), 1);
  }
  // On the next start the gap levels show nothing and the new one its result.
  loader.LoadPlayerData();
  // The file still holds the last case's list, whose single result is 0.1.
  EXPECT_EQ(LevelScores()[0], 0.1f);

  // The loop ended on a list without a gap, so the gap case is set up again to see how it loads:
  // the filled slots read as plain zeros.
  PlayerData gap;
  gap.Highscores = std::vector<float>{0.5f};
  StartWith(gap);
  container.currentLevel = levels[3];
  levelBest.SetValue(0.7f);
  loader.SavePlayerData();
  loader.LoadPlayerData();
  EXPECT_EQ(LevelScores(), (std::vector<float>{0.5f, 0, 0, 0.7f, 0}));
  EXPECT_EQ(container.currentLevel.get(), nullptr) << "loading clears the current level";

  // Without a current level (endless mode, menus) the results are left alone.
  levelBest.SetValue(0.01f);
  // Were the last level still remembered, 0.01 would replace the 0.7 in slot 3.
  loader.SavePlayerData();
  EXPECT_EQ(Stored().Highscores, (std::vector<float>{0.5f, 0, 0, 0.7f}));
}

TEST_F(GameLoaderTest, SaveHighscoreWritesTheRecordAsItIsAndCountsIntegerResults) {
  PlayerData p;
  p.Highscores = std::vector<float>{0.5f, 0.2f};
  StartWith(p);
  // 0.5 counts 2 stars and 0.2 counts 1.
  EXPECT_EQ(totalStars.Value(), 3);
  money.SetValue(999);  // held only in the asset: not collected by SaveHighscore
  loader.SaveHighscore(1, 1);
  // One call of SaveHighscore leaves this line twice, while SavePlayerData leaves it once.
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), 2);
  // The old result's star is taken off before the new ones are added: 3 - 1 + 3 = 5. Adding alone
  // would give 6.
  EXPECT_EQ(totalStars.Value(), 5) << "1 counts 3 stars where 0.2 counted 1";
  PlayerData stored = Stored();
  EXPECT_EQ(stored.Highscores, (std::vector<float>{0.5f, 1.0f}));
  // The record's own money is written. The 999 would reach the file only through SavePlayerData,
  // which collects the assets first.
  EXPECT_EQ(stored.Money, 0);
  loader.SaveHighscore(0, 0);
  // Slot 0 falls from 0.5 to 0, which takes its 2 stars off the 5.
  EXPECT_EQ(totalStars.Value(), 3);

  // The results are now 0 and 1.0, worth 3 stars together, and they are added to the 3 already
  // there. A caller who wants a plain recount has to clear the total first.
  loader.UpdateTotalStars();
  EXPECT_EQ(totalStars.Value(), 6) << "adds to the total without clearing it";
}

TEST_F(GameLoaderTest, SavingAResultIntoARecordWithoutResultsStartsTheList) {
  // The serializer's file of a record whose Highscores is null.
  engine::Files::WriteAtomic(game::SaveSystem::Path(), engine::Files::ReadAll(testsupport::Fixture("nrbf/absent.bin")).value());
  loader.LoadPlayerData();
  // Loading must keep null apart from an empty list, otherwise this test would only repeat the
  // case of an ordinary short list.
  ASSERT_FALSE(loader.Record().Highscores.has_value());
  EXPECT_EQ(totalStars.Value(), 0);
  container.currentLevel = levels[2];
  levelBest.SetValue(0.6f);
  loader.SavePlayerData();
  EXPECT_EQ(totalStars.Value(), 2);
  PlayerData s = Stored();
  // Level index 2 needs three slots, so the new list starts with two zeros.
  EXPECT_EQ(s.Highscores, (std::vector<float>{0, 0, 0.6f}));
  // The rest of the record is written as it was read.
  EXPECT_EQ(s.resetPlayerDataDoneOnVersion, "0.0.0");
  // Null compares as the lowest version, so the cooldown migration stays due for this record. An
  // ordinary save must not fill the field in.
  EXPECT_FALSE(s.resetNameCooldownOnVersion.has_value());
  EXPECT_FALSE(s.firstLoad);
}

TEST_F(GameLoaderTest, SaveHighscoreFillsMissingSlotsAndIgnoresNegativeIndices) {
  struct Case {
    // Null and an empty list are different records, hence the optional.
    std::optional<std::vector<float>> before;
    int index, value;
    std::vector<float> after;
    int starDelta;
    bool saved;
  };
  // In the first case the 2 stars of 0.5 stay and the new slot adds 3. In the second the appended
  // result is 0, so no star is added, yet the list still grows and is saved. A negative index must
  // leave both the list and the file as they were.
  std::vector<Case> cases = {
      {std::vector<float>{0.5f}, 3, 1, {0.5f, 0, 0, 1.0f}, 3, true},  // beyond the list: zeros up to it
      {std::vector<float>{0.5f}, 1, 0, {0.5f, 0}, 0, true},           // one past the end
      {std::nullopt, 1, 1, {0, 1.0f}, 3, true},                       // a record without results
      {std::vector<float>{0.5f}, -1, 1, {0.5f}, 0, false},            // no level has it: nothing written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    PlayerData p;
    p.Highscores = c.before;
    StartWith(p);
    int starsBefore = totalStars.Value();
    loader.SaveHighscore(c.index, c.value);
    EXPECT_EQ(totalStars.Value() - starsBefore, c.starDelta);
    // A call that saves leaves the line twice, as in the test above; a refused one leaves none.
    EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), c.saved ? 2 : 0);
    if (c.saved) {
      EXPECT_EQ(Stored().Highscores, c.after);
    } else {
      EXPECT_EQ(Stored().Highscores, c.before);
    }
    // The record in memory is checked as well as the file, so a refused call cannot change it
    // unnoticed and have the next save write it.
    EXPECT_EQ(loader.Record().Highscores, c.after);
  }
}

TEST_F(GameLoaderTest, LoadingCopiesTheRestOfTheRecordIntoTheAssets) {
  PlayerData p;
  // The values differ from those of a new record or of the assets, so a field that is not copied
  // shows up.
  p.EndlessHighscore = 321.5f;
  p.ControlType = game::ControlTypeControllerSO::ControlType::Buttons;
  p.invertVerticalAxis = true;
  p.Money = 77;
  p.equippedStoreItems = std::vector<std::int32_t>{2, 1};
  p.ownedStoreItems = std::vector<std::vector<bool>>{{true, false, true}, {false, true}};
  StartWith(p);
  // One saved value goes to two places: the endless level's highscore and the variable behind the
  // loader.
  EXPECT_EQ(endless.highscore, 321.5f);
  EXPECT_EQ(endlessBest.Value(), 321.5f);
  EXPECT_EQ(input.CurrentControlType, game::ControlTypeControllerSO::ControlType::Buttons);
  EXPECT_TRUE(input.invertVertical);
  EXPECT_EQ(money.Value(), 77);
  EXPECT_EQ(trails.equippedItem, 2);
  EXPECT_EQ(hats.equippedItem, 1);
  EXPECT_FALSE(trails.items[1].owned);
  EXPECT_TRUE(trails.items[2].owned);
  // The asset has this item as owned and the record does not. The saved flag wins, so loading can
  // also take an item away.
  EXPECT_FALSE(hats.items[0].owned);

  // And saving collects them back.
  hats.items[0].owned = true;
  trails.equippedItem = 0;
  money.SetValue(5);
  // One step from Buttons leads to JoystickLeft, which is checked below.
  input.ChangeControlType();
  // The test changes only the variable, not endless.highscore, so the saved 400 shows which of the
  // two a save reads.
  endlessBest.SetValue(400.0f);
  loader.SavePlayerData();
  PlayerData s = Stored();
  EXPECT_EQ(s.equippedStoreItems, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(s.ownedStoreItems, (std::vector<std::vector<bool>>{{true, false, true}, {true, true}}));
  EXPECT_EQ(s.Money, 5);
  EXPECT_EQ(s.ControlType, game::ControlTypeControllerSO::ControlType::JoystickLeft);
  EXPECT_EQ(s.EndlessHighscore, 400.0f);
}

TEST_F(GameLoaderTest, ShopsAndItemsNewerThanTheRecordJoinItWithTheirAssetState) {
  // A record without shop lists: every item owned, item 0 equipped, money 0.
  PlayerData none;
  // Not 0, so that the reset of the money on loading can be seen.
  none.Money = 50;
  StartWith(none);
  EXPECT_EQ(money.Value(), 0);
  EXPECT_EQ(loader.Record().ownedStoreItems, (std::vector<std::vector<bool>>{{true, true, true}, {true, true}}));
  EXPECT_EQ(loader.Record().equippedStoreItems, (std::vector<std::int32_t>{0, 0}));
  EXPECT_TRUE(trails.items[2].owned);

  // A shop of 3 items with 2 saved flags, and a second shop the record does not know yet.
  trails.items = {{0, true}, {10, false}, {20, true}};
  // The load above marked every item owned, so both shops get fresh flags here. Hats is given item
  // 0 unowned and item 1 equipped, a state the loader would not produce by itself.
  hats.items = {{0, false}, {30, true}};
  hats.equippedItem = 1;
  PlayerData partial;
  partial.equippedStoreItems = std::vector<std::int32_t>{1};
  partial.ownedStoreItems = std::vector<std::vector<bool>>{{true, true}};
  StartWith(partial);
  EXPECT_TRUE(trails.items[1].owned) << "saved state wins where there is one";
  EXPECT_TRUE(trails.items[2].owned) << "the third item keeps its asset flag";
  // Trails has saved flags for items 0 and 1 and takes its own flag for item 2. Hats has no entry,
  // so its whole asset state is added, with 1 as the equipped item.
  EXPECT_EQ(loader.Record().ownedStoreItems, (std::vector<std::vector<bool>>{{true, true, true}, {false, true}}));
  EXPECT_EQ(loader.Record().equippedStoreItems, (std::vector<std::int32_t>{1, 1}));

  // Entries beyond the shops that exist stay in the record.
  PlayerData extra;
  // The record has three shops against the loader's two, and four flags for the three items of
  // trails. A save may overwrite the entries it has shops for but must not shorten the lists.
  extra.equippedStoreItems = std::vector<std::int32_t>{0, 0, 3};
  extra.ownedStoreItems = std::vector<std::vector<bool>>{{true, true, true, true}, {true, true}, {false}};
  StartWith(extra);
  loader.SavePlayerData();
  EXPECT_EQ(Stored().equippedStoreItems->size(), 3u);
  EXPECT_EQ(Stored().ownedStoreItems->at(0).size(), 4u);
}

TEST_F(GameLoaderTest, AMissingShopKeepsItsPlaceSoTheShopsAfterItStayOnTheirOwnEntries) {
  // Not the default 0, so an entry that slips by one place would be noticed.
  hats.equippedItem = 1;
  loader.shops = {trails, nullptr, hats};
  PlayerData firstShopOnly;
  firstShopOnly.equippedStoreItems = std::vector<std::int32_t>{2};
  firstShopOnly.ownedStoreItems = std::vector<std::vector<bool>>{{true, false, true}};
  // Stored and loaded without StartWith, which would clear the log. The warning about the empty
  // place may come with this first load and is counted at the end.
  Store(firstShopOnly);
  loader.LoadPlayerData();
  loader.SavePlayerData();
  // The empty place gets 0 as its equipped item and an empty list of flags. That keeps hats at
  // entry 2, where it will look when it is loaded again.
  EXPECT_EQ(Stored().equippedStoreItems, (std::vector<std::int32_t>{2, 0, 1}));
  EXPECT_EQ(Stored().ownedStoreItems, (std::vector<std::vector<bool>>{{true, false, true}, {}, {true, true}}));

  // Read back, each shop takes its own entries.
  hats.equippedItem = 0;
  // The asset is set to the opposite of what was saved, so the checks below pass only if loading
  // restores it.
  hats.items = {{0, false}, {30, false}};
  loader.LoadPlayerData();
  EXPECT_EQ(trails.equippedItem, 2);
  EXPECT_EQ(hats.equippedItem, 1);
  EXPECT_TRUE(hats.items[0].owned && hats.items[1].owned);
  EXPECT_EQ(log.Count(LogLevel::Warning, "shops[1] not assigned"), 1) << "reported once, however often it is needed";
}

TEST_F(GameLoaderTest, VersionsCompareAsTextWithAbsentLowest) {
  struct Case {
    std::optional<std::string> stored;
    const char* target;
    bool lower;
  };
  std::vector<Case> cases = {
      {std::nullopt, "0.4.6", true}, {"0.0.0", "0.4.6", true},  {"0.4.5", "0.4.6", true},   {"0.4.6", "0.4.6", false},
      {"0.4", "0.4.6", true},        {"0.4.6.1", "0.4.6", false}, {"0.6.0", "0.5.8", false}, {"0.10.0", "0.4.6", true},
      {"", "0.4.6", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GameLoaderSO::IsLowerVersion(c.stored, c.target), c.lower) << c.stored.value_or("null");
}

TEST_F(GameLoaderTest, MigrationsRunForRecordsOfOlderVersionsInOrder) {
  const std::string wipe = "PlayerData has been deleted!", shops = "Shops data has been reset!",
                    cooldown = "NameCooldown has been reset!";
  struct Case {
    const char* name;
    // Each migration looks at its own version field, so a record can be due for one and already
    // done with another.
    std::optional<std::string> wiped, shopsReset, cooldownReset;
    std::vector<std::string> migrations;
  };
  // The rows give the bounds: 0.5.2 is past the wipe but due for the shop reset, 0.5.3 is past the
  // shop reset, and a cooldown field of 0.5.8 is done while 0.5.2 or null is not.
  std::vector<Case> cases = {
      {"before any", "0.0.0", "0.0.0", "0.0.0", {wipe, shops, cooldown}},
      {"0.5.2", "0.5.2", "0.5.2", "0.5.2", {shops, cooldown}},
      {"0.5.2 with cooldown done", "0.5.2", "0.5.2", "0.5.8", {shops}},
      {"absent cooldown field", "0.5.3", "0.5.3", std::nullopt, {cooldown}},
      {"this version", "0.6.0", "0.6.0", "0.6.0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p;
    p.resetPlayerDataDoneOnVersion = c.wiped;
    p.resetShopsDoneOnVersion = c.shopsReset;
    p.resetNameCooldownOnVersion = c.cooldownReset;
    p.Highscores = std::vector<float>{1.0f, 0.6f};
    p.EndlessHighscore = 812.0f;
    p.Money = 40;
    StartWith(p);
    loader.ResetPrefs();
    std::vector<std::string> ran;
    for (auto& line : Lines())
      if (line == wipe || line == shops || line == cooldown) ran.push_back(line);
    EXPECT_EQ(ran, c.migrations);
    EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), static_cast<int>(c.migrations.size())) << "one save each";

    // Without a migration nothing is saved, so the record that was put in is the one to compare.
    PlayerData s = c.migrations.empty() ? p : Stored();
    // The wipe has to run first. Later it would discard what the other steps had just stamped into
    // the record.
    bool wiped = !c.migrations.empty() && c.migrations.front() == wipe;
    EXPECT_EQ(s.Highscores, (wiped ? std::vector<float>{} : std::vector<float>{1.0f, 0.6f}));
    EXPECT_EQ(s.EndlessHighscore, wiped ? 0.0f : 812.0f);
    if (!c.migrations.empty()) {
      // Only the wipe writes this field. The other two steps must leave the old version in place
      // and stamp their own.
      EXPECT_EQ(s.resetPlayerDataDoneOnVersion, wiped ? "0.6.0" : c.wiped);
    }
    bool shopReset = std::find(c.migrations.begin(), c.migrations.end(), shops) != c.migrations.end();
    if (shopReset) {
      EXPECT_EQ(s.resetShopsDoneOnVersion, "0.6.0");
      EXPECT_EQ(s.Money, 0);
      // Loading a record without shop lists marks every item owned. The reset leaves item 0 of
      // each shop, even for hats, whose asset started with both.
      EXPECT_EQ(s.ownedStoreItems, (std::vector<std::vector<bool>>{{true, false, false}, {true, false}}));
      EXPECT_EQ(s.equippedStoreItems, (std::vector<std::int32_t>{0, 0}));
    }
  }
}

TEST_F(GameLoaderTest, AWipeThatCannotBeSavedLeavesTheOldFileAndTheMigrationsRunInMemory) {
  PlayerData old;
  // Lower than the wipe's version, so all three migrations are due, and each tries to save.
  old.resetPlayerDataDoneOnVersion = "0.4.5";
  old.Highscores = std::vector<float>{1.0f};
  old.Money = 99;
  StartWith(old);
  const std::string before = engine::Files::ReadAll(game::SaveSystem::Path()).value();
  {
    // No file can grow past 0 bytes while this object lives. The block ends the limit before the
    // second start below, whose saves have to succeed.
    testsupport::FileSizeLimit full(0);
    loader.ResetPrefs();
  }
  EXPECT_EQ(engine::Files::ReadAll(game::SaveSystem::Path()), before)
      << "the old file stays until a fresh one replaces it";
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "one line for the three saves";
  // This local hides the fixture's member of the same name. The loader's clock still reads the
  // member.
  const PlayerData& now = loader.Record();
  EXPECT_EQ(now.resetPlayerDataDoneOnVersion, "0.6.0");
  EXPECT_EQ(now.resetShopsDoneOnVersion, "0.6.0");
  EXPECT_EQ(now.resetNameCooldownOnVersion, "0.6.0");
  // The wipe also clears the level assets, which held 1.0 from the load, so the game does not show
  // results that the record no longer has.
  EXPECT_EQ(levels[0].highscore, 0.0f);
  EXPECT_EQ(money.Value(), 0);
  EXPECT_TRUE(loader.CanChangeName());

  // The next start wipes it again, and this time the fresh record replaces it.
  log.Clear();
  // The file on disk still says 0.4.5, so the stamps made in memory are gone after loading and the
  // wipe is due again.
  loader.LoadPlayerData();
  loader.ResetPrefs();
  EXPECT_EQ(log.Count(LogLevel::Info, "PlayerData has been deleted!"), 1);
  EXPECT_EQ(Stored().Highscores, std::vector<float>{});
  EXPECT_EQ(Stored().Money, 0);
}

TEST_F(GameLoaderTest, ARecordWrittenBeforeTheShopResetKeepsItsResults) {
  engine::Files::WriteAtomic(game::SaveSystem::Path(),
                             engine::Files::ReadAll(testsupport::Fixture("nrbf/before-0.5.3.bin")).value());
  // Loaded without StartWith because the load's own log line is counted below.
  loader.LoadPlayerData();
  loader.ResetPrefs();
  EXPECT_EQ(log.Count(LogLevel::Info, "PlayerData Loaded!"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "PlayerData has been deleted!"), 0);
  EXPECT_EQ(log.Count(LogLevel::Info, "Shops data has been reset!"), 1);
  // The file has no cooldown field at all. It reads as null, which is lower than any version, so
  // this step is due along with the shop reset.
  EXPECT_EQ(log.Count(LogLevel::Info, "NameCooldown has been reset!"), 1);
  PlayerData s = Stored();
  EXPECT_EQ(s.Highscores, (std::vector<float>{1.0f, 0.6f}));
  EXPECT_EQ(s.EndlessHighscore, 812.0f);
  EXPECT_EQ(s.resetNameCooldownOnVersion, "0.6.0");
}

TEST_F(GameLoaderTest, TheDisplayLanguageComesFromTheDevice) {
  using SL = engine::SystemLanguage;
  // Basque and Catalan devices get Spanish, and Portuguese ones get English in spite of the
  // nearness. Anything else falls back to English.
  std::vector<std::pair<SL, Lang>> cases = {{SL::Basque, Lang::Spanish},     {SL::Catalan, Lang::Spanish},
                                            {SL::Spanish, Lang::Spanish},    {SL::Portuguese, Lang::English},
                                            {SL::English, Lang::English},    {SL::French, Lang::English},
                                            {SL::Unknown, Lang::English}};
  for (auto [device, game] : cases) EXPECT_EQ(GameLoaderSO::ToGameLanguage(device), game) << static_cast<int>(device);

  PlayerData p;
  p.Language = Lang::English;  // never read back
  Store(p);
  engine::Application::SetLanguageOverride("ca_ES");
  loader.LoadPlayerData();
  // The file says English and the device is set to Catalan, so Spanish can only have come from the
  // device.
  EXPECT_EQ(game::LocalisationSystem::language, Lang::Spanish);
  engine::Application::SetLanguageOverride("pt");
  // The second load runs in the same engine, which shows that the device is asked on each load and
  // not just once.
  loader.LoadPlayerData();
  EXPECT_EQ(game::LocalisationSystem::language, Lang::English);
  game::LocalisationSystem::language = Lang::Spanish;
  loader.SavePlayerData();
  EXPECT_EQ(Stored().Language, Lang::Spanish) << "the language at the last save is recorded";
}

TEST_F(GameLoaderTest, TheRenameCooldownLastsNinetyDays) {
  loader.LoadPlayerData();
  EXPECT_TRUE(loader.CanChangeName()) << "a fresh record";
  loader.ResetPrefs();
  EXPECT_TRUE(loader.CanChangeName()) << "right after the cooldown reset";
  // The reset dates the field ten years before the clock's time, which is well in the past for the
  // comparison with now.
  EXPECT_EQ(loader.Record().NameChanged.Ticks(), now.AddYears(-10).Ticks());

  // The field holds the end of the wait, not the moment of the change: from 1 May 2025 10:00 it
  // becomes 30 July 2025 10:00. Renaming is allowed once the clock is past it.
  loader.SaveNameChanged();
  EXPECT_FALSE(loader.CanChangeName());
  EXPECT_TRUE(Stored().NameChanged.Identical(now.AddDays(90.0))) << "written at once";
  // Kept because now is moved below, and each step is measured from the rename.
  DateTime start = now;
  // 89.9 days are 2.4 hours short of the end.
  now = start.AddDays(89.9);
  EXPECT_FALSE(loader.CanChangeName());
  now = start.AddDays(90.0);
  EXPECT_FALSE(loader.CanChangeName()) << "strictly earlier";
  now = start.AddDays(90.0).AddSeconds(0.001);
  EXPECT_TRUE(loader.CanChangeName());
}

}  // namespace
