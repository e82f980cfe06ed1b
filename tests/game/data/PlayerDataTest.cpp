// The player record against the .NET serializer's own files: field for field on reading, byte
// for byte on writing, and through the JSON of the save-file tool.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/serial/NrbfGraph.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/data/PlayerData.h"
#include "tests/support/EngineTest.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::PlayerData;
using CT = game::ControlTypeControllerSO::ControlType;
using Lang = game::LocalisationSystem::Language;

namespace {

// A file that cannot be read comes back as empty text. The test that walks through the cases
// checks for that first, so a missing fixture is not mistaken for a faulty reader.
std::string FixtureBytes(const std::string& name) {
  return engine::Files::ReadAll(testsupport::Fixture("nrbf/" + name)).value_or("");
}

// The stream names the library its class comes from. Writing with the fixture's own name takes
// away the one difference that is a matter of choice.
std::string LibraryOf(const std::string& bytes) {
  auto g = engine::nrbf::NrbfReader::Read(bytes);
  return static_cast<const engine::nrbf::ClassNode&>(*g.root).info->library;
}

// Floats compared by bits (NaN included), dates by ticks and kind.
void ExpectSame(const PlayerData& a, const PlayerData& b) {
  // NaN is not equal to itself, so comparing floats directly would reject a NaN that was read
  // correctly. Bits also tell 0 from -0. The optional is kept so that a null list does not pass
  // for an empty one.
  auto bits = [](const std::optional<std::vector<float>>& v) {
    std::optional<std::vector<std::uint32_t>> out;
    if (v) {
      // Makes the result present even when the loop adds nothing, so an empty list stays apart
      // from null.
      out.emplace();
      for (float f : *v) out->push_back(std::bit_cast<std::uint32_t>(f));
    }
    return out;
  };
  EXPECT_EQ(bits(a.Highscores), bits(b.Highscores));
  EXPECT_EQ(a.ControlType, b.ControlType);
  EXPECT_EQ(a.invertVerticalAxis, b.invertVerticalAxis);
  EXPECT_EQ(a.resetPlayerDataDoneOnVersion, b.resetPlayerDataDoneOnVersion);
  EXPECT_EQ(a.resetShopsDoneOnVersion, b.resetShopsDoneOnVersion);
  EXPECT_EQ(a.resetNameCooldownOnVersion, b.resetNameCooldownOnVersion);
  EXPECT_EQ(a.Language, b.Language);
  EXPECT_EQ(a.firstLoad, b.firstLoad);
  EXPECT_EQ(a.equippedStoreItems, b.equippedStoreItems);
  EXPECT_EQ(a.ownedStoreItems, b.ownedStoreItems);
  EXPECT_EQ(a.Money, b.Money);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.EndlessHighscore), std::bit_cast<std::uint32_t>(b.EndlessHighscore));
  // Needs ticks and kind to agree. The message prints the ticks only, so two equal numbers in a
  // failure mean that the kinds differ.
  EXPECT_TRUE(a.NameChanged.Identical(b.NameChanged)) << a.NameChanged.Ticks() << " vs " << b.NameChanged.Ticks();
}

struct FixtureCase {
  std::string file;
  PlayerData expected;
  bool sameBytes = true;  ///< false where the file shares one list object among several places
};

// What tools/nrbf/Generate.cs put into each file.
std::vector<FixtureCase> Cases() {
  std::vector<FixtureCase> cases;
  cases.push_back({"fresh.bin", PlayerData{}});

  PlayerData shops;
  shops.Highscores = std::vector<float>{1.0f, 0.6f, 0.1f};
  shops.ControlType = CT::Buttons;
  shops.invertVerticalAxis = true;
  shops.resetPlayerDataDoneOnVersion = shops.resetShopsDoneOnVersion = shops.resetNameCooldownOnVersion = "0.6.0";
  shops.Language = Lang::Spanish;
  shops.equippedStoreItems = std::vector<std::int32_t>{0, 2, 1};
  shops.ownedStoreItems = std::vector<std::vector<bool>>{{true, false, true}, {true}, {true, true, false, false, true}};
  shops.Money = 120;
  shops.EndlessHighscore = 3456.5f;
  shops.NameChanged = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, DateTimeKind::Local);
  // Has to stay second in the list: the JSON test takes this record as Cases()[1] to look at its
  // results.
  cases.push_back({"shops.bin", shops});

  PlayerData absent;
  // A new record starts with an empty list and "0.0.0" texts, so null has to be set explicitly.
  absent.Highscores.reset();
  absent.resetNameCooldownOnVersion.reset();
  absent.firstLoad = false;
  absent.Money = -7;
  cases.push_back({"absent.bin", absent});

  PlayerData empty;
  // Present but empty. A default record has null here, which is written differently and which the
  // loader treats as a record without shops.
  empty.equippedStoreItems.emplace();
  empty.ownedStoreItems.emplace();
  cases.push_back({"empty.bin", empty});

  PlayerData emptyInner;
  emptyInner.Highscores = std::vector<float>{0.25f};
  emptyInner.equippedStoreItems.emplace();
  emptyInner.ownedStoreItems = std::vector<std::vector<bool>>{{}, {true}, {}};
  cases.push_back({"empty-inner.bin", emptyInner});

  PlayerData grown;
  // A .NET list keeps its elements in an array that doubles from 4, and the spare slots are part
  // of the stream. Five results need an array of 8 and nine equipped items one of 16, while the
  // first list of flags just fits into 4. Matching bytes therefore need the right capacity as well
  // as the right elements.
  grown.Highscores = std::vector<float>{0.1f, 0.2f, 0.5f, 0.99f, 1.7f};
  grown.equippedStoreItems = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8};
  grown.ownedStoreItems = std::vector<std::vector<bool>>{
      {true, true, true, true}, {true, false, true, false, true}, {false}, {true, true},
      {false, false, false, false, false, false, false, false, true}};
  // Given as bits because the sign bit is set, which quiet_NaN() does not promise. A different NaN
  // would fail both the comparison by bits and the one by bytes.
  grown.EndlessHighscore = std::bit_cast<float>(0xFFC00000u);  // the runtime's NaN
  cases.push_back({"grown.bin", grown});

  PlayerData many;
  many.equippedStoreItems.emplace();
  many.ownedStoreItems.emplace();
  // 129 is one more than 128, so the outer lists have just doubled to 256 slots and most of those
  // past the end are spare. Empty inner lists alternate with lists of one flag.
  for (int i = 0; i < 129; ++i) {
    many.equippedStoreItems->push_back(i % 3);
    many.ownedStoreItems->push_back(i % 2 == 0 ? std::vector<bool>{} : std::vector<bool>{true});
  }
  cases.push_back({"many-shops.bin", many});

  // The record keeps lists by value, so the one shared list becomes 513 lists of its own.
  PlayerData shared;
  shared.ownedStoreItems = std::vector<std::vector<bool>>(513, {true, false});
  // Writing the record gives 513 separate lists where the file refers to one, so only reading is
  // compared.
  cases.push_back({"shared-shop-list.bin", shared, false});

  PlayerData unspecified;
  // A tick is 100 nanoseconds, so this adds 999 ms and 1,234 ticks, or 9,991,234 of the 10,000,000
  // ticks in a second. Code that rounds to milliseconds or seconds would lose part of it.
  unspecified.NameChanged = DateTime(DateTime::FromCivil(2023, 12, 31, 23, 59, 59).Ticks() + 999 * 10'000 + 1234);
  cases.push_back({"date-kindless.bin", unspecified});
  PlayerData utc;
  utc.NameChanged = DateTime::FromCivil(2025, 6, 15, 8, 30, 0, DateTimeKind::Utc);
  cases.push_back({"date-utc.bin", utc});
  PlayerData local;
  // The last second of the largest year, close to the upper limit of the ticks.
  local.NameChanged = DateTime::FromCivil(9999, 12, 31, 23, 59, 59, DateTimeKind::Local);
  cases.push_back({"date-local.bin", local});

  PlayerData unicode;
  unicode.resetPlayerDataDoneOnVersion = "0.6.0-ñandú";
  unicode.resetShopsDoneOnVersion = "版本 0.5.3 🚀";
  std::string e100;
  // Each of these letters takes two bytes in UTF-8, so with the six characters in front the text
  // has 106 characters but 206 bytes. The stream gives the length in bytes, in groups of 7 bits,
  // so this one needs two length bytes where the character count would fit into one.
  for (int i = 0; i < 100; ++i) e100 += "é";
  unicode.resetNameCooldownOnVersion = "0.5.8 " + e100;
  cases.push_back({"unicode.bin", unicode});
  return cases;
}

TEST(PlayerDataTest, AFreshRecordHasTheConstructorDefaults) {
  PlayerData p;
  // Fatal, because the next line looks inside the optional.
  ASSERT_TRUE(p.Highscores.has_value());
  EXPECT_TRUE(p.Highscores->empty());
  EXPECT_EQ(p.resetPlayerDataDoneOnVersion, "0.0.0");
  EXPECT_EQ(p.resetShopsDoneOnVersion, "0.0.0");
  EXPECT_EQ(p.resetNameCooldownOnVersion, "0.0.0");
  EXPECT_TRUE(p.firstLoad);
  // The shop lists start as null, unlike the results, which start as an empty list. The two states
  // are written differently, so they must not be mixed up.
  EXPECT_FALSE(p.equippedStoreItems.has_value());
  EXPECT_FALSE(p.ownedStoreItems.has_value());
  EXPECT_EQ(p.Money, 0);
  EXPECT_EQ(p.EndlessHighscore, 0.0f);
  EXPECT_TRUE(p.NameChanged.Identical(DateTime()));
}

TEST(PlayerDataTest, TheSerializersFilesLoadFieldForFieldAndOurBytesMatchThem) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.file);
    std::string bytes = FixtureBytes(c.file);
    ASSERT_FALSE(bytes.empty());
    // Also done for the file with the shared list, whose contents are the same even though its
    // bytes are not.
    ExpectSame(PlayerData::Deserialize(bytes), c.expected);
    // Our library name is ours to choose; with theirs, every byte is the same.
    if (c.sameBytes) {
      // Writes the expected record, not the one just read. A mistake made alike in reading and
      // writing would cancel out otherwise.
      EXPECT_EQ(c.expected.Serialize(LibraryOf(bytes)), bytes);
    }
  }
}

TEST(PlayerDataTest, EveryFieldRoundTripsUnderOurLibraryName) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.file);
    std::string ours = c.expected.Serialize();
    EXPECT_EQ(LibraryOf(ours), game::Constants::SAVE_LIBRARY);
    ExpectSame(PlayerData::Deserialize(ours), c.expected);
    // Reading and writing again must not change a byte, so saving repeatedly does not make the
    // file grow or drift.
    EXPECT_EQ(PlayerData::Deserialize(ours).Serialize(), ours) << "a second save of an unchanged record";
  }
}

TEST(PlayerDataTest, ARecordOfAnOlderVersionReadsItsMissingMembersAsEmpty) {
  PlayerData p = PlayerData::Deserialize(FixtureBytes("before-0.5.3.bin"));
  EXPECT_EQ(p.Highscores, (std::vector<float>{1.0f, 0.6f}));
  EXPECT_EQ(p.resetPlayerDataDoneOnVersion, "0.5.2");
  EXPECT_EQ(p.resetShopsDoneOnVersion, "0.5.2");
  // A missing member does not get the constructor's "0.0.0". The default applies to new records
  // only, not to fields that a file lacks.
  EXPECT_FALSE(p.resetNameCooldownOnVersion.has_value()) << "absent reads as null, the lowest version";
  EXPECT_FALSE(p.equippedStoreItems.has_value());
  EXPECT_FALSE(p.ownedStoreItems.has_value());
  EXPECT_EQ(p.Money, 40);
  EXPECT_EQ(p.EndlessHighscore, 812.0f);
  EXPECT_TRUE(p.NameChanged.Identical(DateTime()));
  EXPECT_TRUE(p.firstLoad);
}

TEST(PlayerDataTest, ANullShopListReadsAsAnEmptyOne) {
  PlayerData p;
  p.ownedStoreItems = std::vector<std::vector<bool>>{{true, false}, {true}};
  // The record keeps its inner lists by value and cannot express a null one. It is written out
  // first and the null is put into the stream's graph.
  auto g = engine::nrbf::NrbfReader::Read(p.Serialize());
  // Members are reached by position in the order of the record, counted from 0, so 9 is
  // ownedStoreItems. A member added before it would move this index and those in the tests below.
  auto& outer = static_cast<engine::nrbf::ClassNode&>(*static_cast<engine::nrbf::ClassNode&>(*g.root).values[9].node);
  auto& shops = static_cast<engine::nrbf::ArrayNode&>(*outer.Member("_items")->node);
  // Only the first shop is replaced. The second must keep its place, or its flags would end up
  // with the wrong shop.
  shops.items[0] = engine::nrbf::Value::Null();
  PlayerData expected = p;
  expected.ownedStoreItems = std::vector<std::vector<bool>>{{}, {true}};
  ExpectSame(PlayerData::Deserialize(engine::nrbf::NrbfWriter::Write(g)), expected);
}

TEST(PlayerDataTest, StreamsThatHoldNoPlayerDataAreRefused) {
  using engine::nrbf::NrbfError;
  EXPECT_THROW(PlayerData::Deserialize(FixtureBytes("not-player-data.bin")), NrbfError);
  EXPECT_THROW(PlayerData::Deserialize("not a stream at all"), NrbfError);
  std::string good = PlayerData{}.Serialize();
  // One byte short: a record that is almost complete must be refused, not loaded with the fields
  // read so far.
  EXPECT_THROW(PlayerData::Deserialize(good.substr(0, good.size() - 1)), NrbfError);

  // A PlayerData whose Money is a string is a damaged record, not a record with money 0.
  auto g = engine::nrbf::NrbfReader::Read(good);
  auto& root = static_cast<engine::nrbf::ClassNode&>(*g.root);
  // The class description is shared and may be in use elsewhere in the graph, so a copy is changed
  // and attached to the root.
  auto info = std::make_shared<engine::nrbf::ClassInfo>(*root.info);
  // The declared type and the value are changed together. The stream is then well formed, and only
  // the record's own check of member 10, Money, can refuse it.
  info->memberTypes[10] = engine::nrbf::TypeInfo::String();
  root.info = info;
  root.values[10] = engine::nrbf::Value::Of(g.String("lots"));
  try {
    PlayerData::Deserialize(engine::nrbf::NrbfWriter::Write(g));
    ADD_FAILURE() << "read a string as money";
  } catch (const NrbfError& e) {
    // The message has to name the member, so that someone with a damaged file can see where it
    // went wrong.
    EXPECT_NE(std::string(e.what()).find("PlayerData.Money"), std::string::npos) << e.what();
  }
}

TEST(PlayerDataTest, DatesKeepTheirKindAndImpossibleOnesAreRefused) {
  using engine::nrbf::Value;
  const std::uint64_t ticks = static_cast<std::uint64_t>(DateTime::FromCivil(2024, 10, 27, 2, 30).Ticks());
  // Puts a raw 64-bit date into member 12, NameChanged. The upper two bits are the kind and the
  // lower 62 the ticks, so kinds and values can be tried that the record itself would not write.
  auto withDate = [](std::uint64_t raw) {
    auto g = engine::nrbf::NrbfReader::Read(PlayerData{}.Serialize());
    static_cast<engine::nrbf::ClassNode&>(*g.root).values[12] = Value::DateTime(raw);
    return engine::nrbf::NrbfWriter::Write(g);
  };
  struct Case {
    std::uint64_t kindBits;
    DateTimeKind kind;
  };
  // Kind 3 is a local time in the hour a clock change repeats; it is still a local time.
  for (auto c : std::vector<Case>{{0, DateTimeKind::Unspecified}, {1, DateTimeKind::Utc}, {2, DateTimeKind::Local}, {3, DateTimeKind::Local}}) {
    PlayerData p = PlayerData::Deserialize(withDate((c.kindBits << 62) | ticks));
    // The kind bits have to be masked off before the ticks are used. Left in, kind 1 alone would
    // add 2 to the power of 62.
    EXPECT_EQ(p.NameChanged.Ticks(), static_cast<std::int64_t>(ticks));
    EXPECT_EQ(p.NameChanged.Kind(), c.kind) << c.kindBits;
  }
  // The largest valid number of ticks is below 2 to the power of 62, so adding 1 does not touch
  // the kind bits. The date is refused for its ticks alone.
  EXPECT_THROW(PlayerData::Deserialize(withDate(DateTime::MAX_TICKS + 1)), engine::nrbf::NrbfError);
}

TEST(PlayerDataTest, JsonHasOneKeyPerMemberInOrderAndRoundTrips) {
  PlayerData fresh;
  // Compares the whole text, so the order of the keys counts too, and null shop lists must appear
  // as null instead of being left out.
  EXPECT_EQ(fresh.ToJson().dump(),
            R"({"Highscores":[],"ControlType":0,"invertVerticalAxis":false,"resetPlayerDataDoneOnVersion":"0.0.0",)"
            R"("resetShopsDoneOnVersion":"0.0.0","resetNameCooldownOnVersion":"0.0.0","Language":0,"firstLoad":true,)"
            R"("equippedStoreItems":null,"ownedStoreItems":null,"Money":0,"EndlessHighscore":0.0,)"
            R"("NameChanged":{"ticks":0,"kind":"Unspecified"}})");
  // Widened to double, the float 0.6 would print as 0.6000000238418579.
  EXPECT_EQ(Cases()[1].expected.ToJson()["Highscores"].dump(), "[1.0,0.6,0.1]") << "floats print at their own precision";
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.file);
    // Goes through text, as the tool does. JSON has no number for NaN, yet the one in grown.bin
    // has to come back with the same bits.
    auto text = c.expected.ToJson().dump();
    ExpectSame(PlayerData::FromJson(game::PlayerDataJson::parse(text)), c.expected);
  }
}

TEST(PlayerDataTest, BadJsonNamesTheMember) {
  auto base = PlayerData{}.ToJson();
  struct Case {
    const char* name;
    // Changes one thing in a valid object, so the error can come only from that member.
    std::function<void(game::PlayerDataJson&)> spoil;
    const char* reason;
  };
  // 3,000,000,000 is an integer but above 2,147,483,647, so it must be refused instead of wrapping
  // to a negative amount. An unknown key is an error too, so a misspelt name is reported and not
  // silently dropped.
  std::vector<Case> cases = {
      {"missing", [](auto& j) { j.erase("Money"); }, "Money: missing"},
      {"unknown key", [](auto& j) { j["Coins"] = 1; }, "Coins: not a PlayerData member"},
      {"wrong type", [](auto& j) { j["Money"] = "ten"; }, "Money: expected an integer"},
      {"out of range", [](auto& j) { j["Money"] = 3'000'000'000LL; }, "Money: out of the 32-bit range"},
      {"float list of strings", [](auto& j) { j["Highscores"] = {"x"}; }, "Highscores: expected a number"},
      {"owned not nested", [](auto& j) { j["ownedStoreItems"] = {true}; }, "ownedStoreItems: expected an array of arrays"},
      {"bad kind", [](auto& j) { j["NameChanged"]["kind"] = "Mars"; }, "NameChanged: kind must be"},
      {"ticks too big", [](auto& j) { j["NameChanged"]["ticks"] = DateTime::MAX_TICKS + 1; }, "NameChanged: ticks out of range"},
      {"version a number", [](auto& j) { j["resetShopsDoneOnVersion"] = 5; }, "resetShopsDoneOnVersion: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy for each case, so one spoiled member does not carry over into the next.
    auto j = base;
    c.spoil(j);
    try {
      PlayerData::FromJson(j);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(PlayerData::FromJson(game::PlayerDataJson::array()), std::invalid_argument);
}

TEST(PlayerDataTest, TheWriterRefusesWhatTheReaderWouldRefuse) {
  PlayerData p;
  // 2 to the power of 19 is 524,288. As a power of two it fills the list's array exactly, with no
  // spare slots, which makes it the longest list that still passes.
  p.Highscores = std::vector<float>(std::size_t{1} << 19, 0.5f);
  ExpectSame(PlayerData::Deserialize(p.Serialize()), p);
  // One more doubles the list's array past the elements one stream may hold.
  p.Highscores->push_back(0.5f);
  // The 524,289th result makes the array 1,048,576 slots long, and spare slots count towards the
  // limit. Refusing it on writing keeps a save from replacing a good file with one that cannot be
  // loaded.
  try {
    p.Serialize();
    ADD_FAILURE() << "wrote a record the reader refuses";
  } catch (const engine::nrbf::NrbfError& e) {
    EXPECT_EQ(
        std::string(e.what()).rfind("the record is larger than a save file may hold: more members and elements", 0), 0u)
        << e.what();
  }
  PlayerData longText;
  // The text alone is as long as the whole file may be, so the rest of the record puts it over. It
  // is a single element, so the limit on bytes is met and not the one on the number of elements.
  longText.resetShopsDoneOnVersion = std::string(PlayerData::MAX_BYTES, 'v');
  try {
    longText.Serialize();
    ADD_FAILURE() << "wrote a file larger than the reader reads";
  } catch (const engine::nrbf::NrbfError& e) {
    EXPECT_NE(std::string(e.what()).find("more than a save file may hold (16 MiB)"), std::string::npos) << e.what();
  }
}

}  // namespace
