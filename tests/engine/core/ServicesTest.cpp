// Preferences, files, dates, application facts and the random generator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Covers the services beside the object system: preferences, atomic writes, dates, languages, web
// addresses, resource names and random numbers. Tests that need the data folder or the captured
// log use this fixture; the others are plain tests. Preferences, the language override, the
// address opener and the random seed are reached through static calls and keep their state between
// them, so tests reopen, reset or reseed them where the order of calls matters.
class ServicesTest : public testsupport::EngineTest {};

TEST_F(ServicesTest, PrefsReadMissingKeysAsZeroAndPersistAtOnce) {
  auto file = dataDir.Path() / "prefs.json";
  EXPECT_EQ(Prefs::GetInt("sessions"), 0);
  Prefs::SetInt("sessions", 3);
  Prefs::SetInt("rateClicked", 1);
  // No save call comes before this, so the values read next prove that SetInt wrote the file by
  // itself.
  Prefs::Open(file);  // reload from disk
  EXPECT_EQ(Prefs::GetInt("sessions"), 3);
  EXPECT_TRUE(Prefs::HasKey("rateClicked"));
  Prefs::DeleteKey("rateClicked");
  Prefs::Open(file);
  EXPECT_FALSE(Prefs::HasKey("rateClicked"));
}

TEST_F(ServicesTest, DamagedPrefsAreMovedAsideNotLost) {
  auto file = dataDir.Path() / "prefs.json";
  // Four ways to be unusable: JSON that is cut off, a root that is not an object, a value that is
  // not a number, and a number beyond the 32-bit range.
  for (std::string bad : {"{\"sessions\": ", "[1,2]", "{\"sessions\": \"x\"}", "{\"a\": 99999999999}"}) {
    std::ofstream(file) << bad;
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("sessions"), 0) << bad;
    EXPECT_FALSE(std::filesystem::exists(file)) << bad;
  }
  EXPECT_TRUE(std::filesystem::exists(dataDir.Path() / "prefs.json.damaged"));
  // Four damaged files end up as .damaged, .damaged.1, .damaged.2 and .damaged.3, so an earlier
  // copy is not overwritten by a later one.
  EXPECT_TRUE(std::filesystem::exists(dataDir.Path() / "prefs.json.damaged.3"));
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);
}

TEST_F(ServicesTest, PrefsWeMayNotReadAreKeptAndPrefsThatAreNoFileAreMovedAside) {
  auto file = dataDir.Path() / "prefs.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  Prefs::Open(file);  // at once: a pipe is never opened for reading
  EXPECT_EQ(std::filesystem::status(dataDir.Path() / "prefs.json.damaged").type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

  // The pipe has been moved away, so this makes a new regular file. Were the pipe still here,
  // opening it for writing would block with no reader.
  std::ofstream(file) << "{\"sessions\": 9}";
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // The folder is open to all, so the unprivileged side could rename or replace the file. That it
  // stays untouched is then a choice of Prefs and not a lack of rights.
  std::filesystem::permissions(dataDir.Path(), std::filesystem::perms::all);
  EXPECT_EQ(testsupport::WithoutPrivileges([&] {
              log.Clear();
              Prefs::Open(file);
              EXPECT_EQ(log.Texts(LogLevel::Warning),
                        std::vector<std::string>{"Preferences file " + file.string() +
                                                 " cannot be read (Permission denied); it is left as it is and "
                                                 "preferences are not saved this run"});
              Prefs::SetInt("sessions", 1);
              EXPECT_EQ(Prefs::GetInt("sessions"), 1) << "kept in memory";
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
  // Gives the owner's read right back so that the content can be checked even when the tests do
  // not run as root.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(Files::ReadAll(file), "{\"sessions\": 9}") << "never written over";
}

TEST_F(ServicesTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaries) {
  auto file = dataDir.Path() / "save.bin";
  Files::WriteAtomic(file, "first");
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The 8 bytes are six letters, the zero and the x.
  Files::WriteAtomic(file, std::string("second\0x", 8));
  EXPECT_EQ(*Files::ReadAll(file), std::string("second\0x", 8));
  int entries = 0;
  // The preferences file is not counted, so a result of 1 means save.bin alone, with no temporary
  // beside it.
  for (auto& e : std::filesystem::directory_iterator(dataDir.Path())) entries += e.path().filename() != "prefs.json";
  EXPECT_EQ(entries, 1);
  // Missing parent folders are not created; the write fails with an exception instead.
  EXPECT_THROW(Files::WriteAtomic(dataDir.Path() / "no" / "such" / "dir", "x"), std::system_error);
}

TEST(DateTimeTest, CalendarTicksAndArithmetic) {
  DateTime zero;
  EXPECT_EQ(zero.Ticks(), 0);
  EXPECT_EQ(zero.ToString(), "0001-01-01 00:00:00");
  DateTime unixEpoch = DateTime::FromCivil(1970, 1, 1);
  // Ticks are 100 ns long and count from the start of year 1: 719162 days of 864000000000 ticks
  // each.
  EXPECT_EQ(unixEpoch.Ticks(), 621355968000000000LL);
  DateTime leap = DateTime::FromCivil(2024, 2, 29, 12, 30, 0, DateTimeKind::Local);
  // 2014 has no 29 February, so the day drops to 28, while the time of day and the kind are kept.
  EXPECT_EQ(leap.AddYears(-10).ToString(), "2014-02-28 12:30:00");
  EXPECT_EQ(leap.AddYears(-10).Kind(), DateTimeKind::Local);
  // 31 days lead to 31 March, 30 more to 30 April and the last 29 to 29 May.
  EXPECT_EQ(leap.AddDays(90).ToString(), "2024-05-29 12:30:00");
  EXPECT_LT(leap, leap.AddDays(90));
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local)) << "compare by ticks";
  EXPECT_EQ(DateTime::FromCivil(9999, 12, 31).AddDays(5).Ticks(), DateTime::MAX_TICKS);
  // Far past either end the date sticks to it; NaN leaves it alone.
  EXPECT_EQ(leap.AddDays(-2e7).Ticks(), 0);
  EXPECT_EQ(leap.AddDays(1e9).Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(leap.AddDays(std::nan("")), leap);
}

TEST(ApplicationTest, LanguageCodesMapToLanguages) {
  // The leading language part decides: region and encoding after it are ignored, and in a list
  // such as "en:es" the first entry counts.
  struct Case {
    const char* code;
    SystemLanguage want;
  } cases[] = {{"es_ES.UTF-8", SystemLanguage::Spanish}, {"ca", SystemLanguage::Catalan},
               {"eu_ES", SystemLanguage::Basque},         {"pt_BR.UTF-8", SystemLanguage::Portuguese},
               {"en:es", SystemLanguage::English},        {"C", SystemLanguage::Unknown},
               {"", SystemLanguage::Unknown}};
  for (auto& c : cases) EXPECT_EQ(Application::LanguageFromCode(c.code), c.want) << c.code;
  Application::SetLanguageOverride("ca_ES");
  EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Catalan);
  // The override is static and would otherwise stay Catalan for tests that run later in the same
  // process.
  Application::SetLanguageOverride("");
  EXPECT_EQ(Application::Version(), "0.6.0");
}

TEST(ApplicationTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  // Records the addresses instead of opening them, so the test can also prove that refused ones
  // never reach the opener.
  Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
  EXPECT_TRUE(Application::OpenURL("https://example.org/ragwing"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x",
                          "https://x\n--flag"})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  // The opener holds a reference to the local vector, so it has to be taken out before the test
  // returns.
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/ragwing"}));
}

TEST(ResourcesTest, NamesCannotLeaveTheResourcesFolder) {
  // Steps to the parent, absolute paths, subfolders and an empty name are refused alike.
  for (const char* bad : {"../CMakeLists.txt", "/etc/passwd", "..", "a/b", ""}) EXPECT_FALSE(Resources::LoadText(bad)) << bad;
}

TEST(RandomTest, TheSameSeedReplaysTheSameValuesWithinRange) {
  Random::Seed(42);
  float a = Random::Range(0.8f, 1.2f);
  int i = Random::Range(0, 3);
  // Seeding again restarts the sequence. The draws below must repeat the same order, float then
  // int, because a draw moves the generator on.
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0.8f, 1.2f), a);
  EXPECT_EQ(Random::Range(0, 3), i);
  EXPECT_EQ(Random::Range(0.8f, 0.8f), 0.8f);
  for (int k = 0; k < 1000; ++k) {
    float v = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    // The small margin allows for rounding in Length, which can put a point on the surface just
    // above 1.
    ASSERT_LE(Random::InsideUnitSphere().Length(), 1.0f + 1e-6f);
  }
}

}  // namespace
