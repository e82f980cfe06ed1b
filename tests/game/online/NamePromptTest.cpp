// The name prompt: the name rules, the forbidden-word list, and a submission that always closes the
// prompt and announces the change, whether or not the service took the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/services/GameServices.h"
#include "game/online/BadWords.h"
#include "tests/fuzz/BadWordsFuzzInput.h"
#include "tests/game/online/OnlineTest.h"

namespace {

using engine::LogLevel;
using game::SimpleLeaderboardManager;

// The fixture gives each test a temporary assets folder, so a test picks the forbidden list the
// prompt will read. Tests that ship a list call Ship before Shown, because the list is read when
// the prompt comes up.
class NamePromptTest : public onlinetest::OnlineTest {
 protected:
  NamePromptTest() : shipped_(engine::Resources::AssetsFolder()) {
    std::filesystem::create_directories(assets.Path() / "resources");
  }
  // The assets folder is a static setting, so without this it would still point at this test's
  // folder when the next test starts.
  ~NamePromptTest() override { engine::Resources::SetAssetsFolder(shipped_); }

  /// Ships `list` as the "badwords" resource (none when nullopt).
  void Ship(std::optional<std::string> list) {
    // The folder is switched even when there is no list, so nullopt means a missing resource and
    // not the list that was in use before.
    engine::Resources::SetAssetsFolder(assets.Path());
    if (list) engine::Files::WriteAtomic(assets.Path() / "resources/badwords", *list);
  }
  /// A prompt shown (so created) with the list shipped.
  onlinetest::Prompt Shown() {
    onlinetest::Prompt p = MakePrompt();
    // MakePrompt leaves the object inactive; activating it and running a frame is what brings the
    // prompt to load its list.
    p.object->SetActive(true);
    Frames(1);
    return p;
  }
  /// Counts the two announcements, in the order heard.
  std::vector<std::string> heard;
  // Both handlers append to the same vector, which records the order across the static event and
  // the prompt's own one. The static event's subscription goes back to the test, which holds it
  // while it listens.
  engine::Subscription<> Listen(onlinetest::Prompt& p) {
    p.prompt->OnNameChangedU.AddListener([this] { heard.push_back("OnNameChangedU"); });
    return engine::Subscription<>(game::NamePrompt::onNameChanged, [this] { heard.push_back("onNameChanged"); });
  }

  testsupport::TempDir assets;

 private:
  std::filesystem::path shipped_;
};

TEST_F(NamePromptTest, ANameHasThreeToTenLettersDigitsOrTheSixSignsBetweenZAndaAndIsNoForbiddenWord) {
  Ship("  Rude \r\n\nfoo\n");
  auto p = Shown();
  // Lengths 2, 3, 10 and 11 probe both ends of the range. The two accented letters take four
  // bytes, so a byte count alone would let them through. "rudeness" passes because a forbidden
  // word must match the whole name, and "abc\n" fails because a trailing line break counts as a
  // character.
  const std::pair<const char*, bool> cases[] = {
      {"ab", false},          {"abc", true},        {"Abcdefghij", true}, {"Abcdefghijk", false},
      {"1234567890", true},   {"ab_c", true},       {"a^bc", true},       {"[x]`\\", true},
      {"ab c", false},        {"ab-c", false},      {"ab.c", false},      {"Jos\xC3\xA9", false},
      {"\xC3\xA9\xC3\xA9", false}, {"rude", false}, {"RuDE", false},      {"rudeness", true},
      {"", false},            {"abc\n", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(p.prompt->IsNameValid(name), valid) << name;

  p.prompt->regex = "([";  // a pattern that does not compile lets nothing through, once said
  EXPECT_FALSE(p.prompt->IsNameValid("abc"));
  EXPECT_FALSE(p.prompt->IsNameValid("abd"));
  // Two names were refused but only one error was logged: the second check with the same bad
  // pattern adds no line.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(NamePromptTest, TheForbiddenListIsReadLineByLineTrimmedAndLowerCased) {
  // In the first list the blank and whitespace-only lines vanish, the last line counts without a
  // line break, and the repeated word stays twice.
  const std::pair<std::string, std::vector<std::string>> lists[] = {
      {"  Rude \r\nfoo\r\n\n\t \nRUDE", {"rude", "foo", "rude"}},
      {"", {}},
      {"\n\r\n  \n", {}},
      {"caf\xC3\x89", {"caf\xC3\x89"}},  // only ASCII letters change case
  };
  for (const auto& [text, words] : lists) {
    std::string error;
    EXPECT_EQ(game::BadWords::Parse(text, &error), words) << text;
  }
  std::string error;
  // One byte over the limit yields nullopt, which differs from the empty list that blank text
  // yields. The limit is 1024 * 1024 = 1048576, hence the 1048577 in the message.
  EXPECT_EQ(game::BadWords::Parse(std::string(game::BadWords::MAX_BYTES + 1, 'a'), &error), std::nullopt);
  EXPECT_EQ(error, "the list has 1048577 bytes, more than the 1 MiB a list may have");

  Ship("\r\n \n");
  Shown();
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Bad words loaded: 0"});
}

TEST(BadWordsTest, FuzzSeedsAndEveryCutOfThemRunClean) {
  std::filesystem::path root(RAGWING_SOURCE_DIR);
  std::vector<std::filesystem::path> seeds{root / "assets/resources/badwords"};
  for (auto& e : std::filesystem::directory_iterator(root / "tests/fuzz/badwords-corpus")) seeds.push_back(e.path());
  // Guards against a corpus folder that has gone empty, which would leave the loop below with
  // little to test.
  ASSERT_GE(seeds.size(), 5u);
  for (const auto& path : seeds) {
    std::string text = engine::Files::ReadAll(path).value_or("");
    // Up to 64 bytes every length is tried; then the step grows with n, to 2 at 64 and 101 at
    // 6400, which keeps the number of cuts small for long seeds.
    for (std::size_t n = 0; n <= text.size(); n += 1 + n / 64) {
      // The result is null when the input held up, otherwise a text naming what broke, which the
      // assertion prints.
      const char* broken = fuzz::RunBadWordsInput(std::string_view(text).substr(0, n));
      ASSERT_EQ(broken, nullptr) << path << " cut at " << n << ": " << broken;
    }
  }
  EXPECT_EQ(fuzz::RunBadWordsInput(std::string(game::BadWords::MAX_BYTES + 1, '\n')), nullptr);
}

TEST_F(NamePromptTest, WithoutItsListThePromptTestsLengthAndCharactersOnly) {
  Ship(std::nullopt);
  auto p = Shown();
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Could not load \"badwords\" file."});
  EXPECT_TRUE(p.prompt->badWords.empty());
  EXPECT_TRUE(p.prompt->IsNameValid("puta"));
}

TEST_F(NamePromptTest, TheShippedListForbidsCommonSwearWordsInBothLanguages) {
  // Ship is not called here, so the prompt reads the list from the assets folder the process
  // already used.
  auto p = Shown();
  ASSERT_GT(p.prompt->badWords.size(), 100u);
  for (const std::string& word : p.prompt->badWords) {
    EXPECT_EQ(game::BadWords::Parse(word, nullptr), std::vector<std::string>{word}) << "not as the reader leaves it";
    // A word with a space or an accented letter could never equal a name that passes the character
    // rule.
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << word;
  }
  for (const char* name : {"Fuck", "SHIT", "Mierda", "Gilipollas"}) EXPECT_FALSE(p.prompt->IsNameValid(name)) << name;
  EXPECT_TRUE(p.prompt->IsNameValid("Pilot"));
}

TEST_F(NamePromptTest, ASubmittedNameIsStoredThenThePromptClosesAndAnnouncesIt) {
  auto p = MakePrompt();
  // The manager signs the player in and holds the prompt object, which ShowNamePrompt then
  // activates.
  auto& manager = Manager(p.object);
  (void)manager;
  SimpleLeaderboardManager::ShowNamePrompt();
  Frames(1);
  ASSERT_TRUE(p.object->ActiveSelf());
  EXPECT_EQ(p.field->Text(), "") << "no name was fetched";
  // Called by hand because the field's text has not changed yet; the empty name turns the submit
  // button off.
  p.prompt->OnEditText();
  EXPECT_FALSE(p.submit->interactable);

  auto listening = Listen(p);
  p.prompt->SubmitClicked();  // an invalid name never reaches the service
  p.field->SetText("Ann");
  EXPECT_TRUE(p.submit->interactable);
  EXPECT_EQ(log.Texts(LogLevel::Info).back(), "Validating text: Valid");
  // Two taps before the answer: both go through to the end.
  p.submit->onClick.Invoke();
  p.submit->onClick.Invoke();
  // Two submissions make four announcements. Had the invalid click above announced anything, the
  // list compared below would not match.
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 4; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"onNameChanged", "OnNameChangedU", "onNameChanged", "OnNameChangedU"}));
  EXPECT_EQ(log.Count(LogLevel::Info, "Player name set to: Ann"), 2);
  EXPECT_FALSE(p.object->ActiveSelf());

  // The name is read back from the service itself, so this checks what was stored and not what the
  // prompt logged.
  engine::Task<std::string> stored = engine::GameServices::Instance().GetPlayerName();
  ASSERT_TRUE(RunUntil([&] { return stored.Done(); }));
  EXPECT_EQ(SimpleLeaderboardManager::TrimName(stored.Result()), "Ann");
  EXPECT_EQ(SimpleLeaderboardManager::playerName, "") << "the prompt does not touch the fetched name";

  // Opened again, the field holds what it had; cancelling only marks the name as seen.
  SimpleLeaderboardManager::ShowNamePrompt();
  Frames(1);
  EXPECT_EQ(p.field->Text(), "Ann");
  // This calls the method and not the button. The handler that hides the object is wired to the
  // button in MakePrompt, so the object is still active below.
  p.prompt->CancelClicked();
  EXPECT_TRUE(SimpleLeaderboardManager::nameValidated);
  EXPECT_TRUE(p.object->ActiveSelf());
}

TEST_F(NamePromptTest, AFailedSubmissionIsLoggedAndStillClosesAndAnnounces) {
  auto p = Shown();  // nobody signed in: the service refuses
  auto listening = Listen(p);
  p.field->SetText("Ann");
  p.submit->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{
                "Could not set Player Name - ServicesError (not_signed_in): Not signed in to the game services"});
  // This line is logged after a refusal too, so finding it in the log does not show that the
  // service took the name.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Player name set to: Ann"));
  EXPECT_FALSE(p.object->ActiveSelf());
}

}  // namespace
