// The sign-in manager: one anonymous sign-in a process, the player's id and name, the name rules
// it owns, and what a failed sign-in leaves behind.
#include <gtest/gtest.h>

#include "engine/services/GameServices.h"
#include "tests/game/online/OnlineTest.h"
#include "tests/game/online/ServerProcess.h"

namespace {

using engine::LogLevel;
using game::SimpleLeaderboardManager;

// Drives the sign-in manager through the fixture's Manager helper, against a service or against a
// port where nothing listens, and reads the outcome in two places: the manager's static fields and
// the captured log. Results of asynchronous calls are awaited by running frames until a log entry
// appears. The name tests write playerName directly, so that the rules can be checked without a
// stored name.
class SimpleLeaderboardManagerTest : public onlinetest::OnlineTest {};

TEST_F(SimpleLeaderboardManagerTest, TrimNameDropsTheSuffixAfterTheLastHash) {
  // The cut is at the last hash: "a#b#7" keeps its inner hash and gives "a#b", while "#77" has
  // nothing before its hash and gives an empty name.
  const std::pair<std::string, std::string> cases[] = {
      {"Pilot#1234", "Pilot"}, {"a#b#7", "a#b"}, {"#77", ""}, {"Pilot", "Pilot"}, {"", ""}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(SimpleLeaderboardManager::TrimName(stored), shown) << stored;
}

TEST_F(SimpleLeaderboardManagerTest, TheFirstManagerSignsInOnceAndALaterOneRemovesItself) {
  auto& first = Manager();
  EXPECT_TRUE(SimpleLeaderboardManager::isLoggedIn);
  const std::string id = engine::GameServices::Instance().PlayerId();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(SimpleLeaderboardManager::playerId, id);
  EXPECT_EQ(SimpleLeaderboardManager::playerName, "");
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Signed in as: " + id, "Player Name fetched: "}));
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Missing reference: namePrompt"});
  // Living in the persistent scene is what lets the first manager, and this reference to it,
  // outlast the scene change below.
  EXPECT_EQ(&first.gameObject().scene(), &E().Scenes().PersistentScene());

  LoadScene("Menu", nullptr, 1);
  scene = E().Scenes().ActiveScene();
  auto& later = scene->CreateObject("Another manager");
  later.AddComponent<SimpleLeaderboardManager>();
  Frames(2);
  EXPECT_EQ(later.GetComponent<SimpleLeaderboardManager>(), nullptr);
  EXPECT_TRUE(later.IsAlive()) << "only the component goes";
  EXPECT_EQ(SimpleLeaderboardManager::Instance(), &first);
  // The log was not cleared in between, so the one entry is the first manager's and the later one
  // made no sign-in of its own.
  EXPECT_EQ(log.Count(LogLevel::Info, "Signed in as: " + id), 1);

  SimpleLeaderboardManager::SetPlayerName("Ann");
  ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Info, "Player name set to \"Ann\""); }));
  EXPECT_EQ(SimpleLeaderboardManager::playerName, "") << "the fetched name stays as it was";
}

TEST_F(SimpleLeaderboardManagerTest, AFailedSignInIsLoggedAndLeavesThePlayerSignedOut) {
  // FreePort closes its socket before it returns, so the connection finds no listener.
  UseServices("http://127.0.0.1:" + std::to_string(onlinetest::ServerProcess::FreePort()), install.Path(), 500);
  Manager(nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return !log.Texts(LogLevel::Error).empty(); }));
  const auto warnings = log.Texts(LogLevel::Warning);
  // The first warning is the missing namePrompt, since no prompt was passed; the second is the
  // failed sign-in.
  ASSERT_EQ(warnings.size(), 2u);
  // rfind from position 0 can match only at the start, so this compares the prefix and leaves the
  // rest of the network message open.
  EXPECT_EQ(warnings[1].rfind("Player sign in failed: ServicesError (network): ", 0), 0u) << warnings[1];
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("Unhandled exception in asynchronous operation: ", 0), 0u);
  EXPECT_FALSE(SimpleLeaderboardManager::isLoggedIn);
  EXPECT_EQ(SimpleLeaderboardManager::playerId, "");
}

TEST_F(SimpleLeaderboardManagerTest, ValidateNameOpensThePromptForATooShortNameOnceAndATooLongOneAlways) {
  SimpleLeaderboardManager::ValidateName();  // no manager: nothing to open
  auto& prompt = scene->CreateObject("Prompt");
  prompt.SetActive(false);
  Manager(&prompt);
  ASSERT_EQ(SimpleLeaderboardManager::playerName, "");

  SimpleLeaderboardManager::ValidateName();
  EXPECT_TRUE(prompt.ActiveSelf());
  EXPECT_TRUE(SimpleLeaderboardManager::nameValidated);
  prompt.SetActive(false);
  SimpleLeaderboardManager::ValidateName();
  EXPECT_FALSE(prompt.ActiveSelf()) << "a short name is asked about once";

  SimpleLeaderboardManager::playerName = "Pilot#12345";  // 11 characters with the suffix
  // nameValidated is already set by the short name; two rounds show that it does not silence the
  // prompt for a long one.
  for (int i = 0; i < 2; ++i) {
    SimpleLeaderboardManager::ValidateName();
    EXPECT_TRUE(prompt.ActiveSelf());
    prompt.SetActive(false);
  }
  // Ten characters with the suffix pass where eleven did not, although both trim to "Pilot": the
  // length is taken from the stored name.
  SimpleLeaderboardManager::playerName = "Pilot#1234";
  SimpleLeaderboardManager::ValidateName();
  EXPECT_FALSE(prompt.ActiveSelf());
}

}  // namespace
