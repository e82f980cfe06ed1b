// The leaderboard panel against a ragwing server on loopback: the page around the player, empty
// rows, the one-time upload of the stored best, the rename button and the cooldown, and what the
// panel does when it is signed out or the server goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/GameServices.h"
#include "game/data/SaveSystem.h"
#include "game/online/LeaderboardButton.h"
#include "server/postgres/OpenStore.h"
#include "tests/game/online/OnlineTest.h"
#include "tests/server/TestServer.h"

namespace {

using engine::LogLevel;
using onlinetest::Panel;
using onlinetest::PanelDef;

class LeaderboardTest : public onlinetest::OnlineTest {
 protected:
  LeaderboardTest() { UseServices(server->Url(), install.Path()); }
  // The client's kept-alive connection goes first, or the server would wait for it to time out.
  ~LeaderboardTest() override { engine::GameServices::Shutdown(); }

  /// Other players on `board`, "Rival" and a letter, with these scores (in this order: A, B, ...).
  void Rivals(const std::string& board, const std::vector<double>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const std::string letter(1, static_cast<char>('A' + i));
      servertest::TestPlayer p = server->SignIn("rival" + letter);
      server->Name(p, "Rival" + letter);
      ASSERT_EQ(server->Score(p, scores[i], board).status, 200);
    }
  }
  /// A panel of `def`, waited for until `updates` more pages have been shown.
  Panel Loaded(const PanelDef& def, int updates = 1) {
    const int before = Updates();
    Panel p = MakePanel(def);
    EXPECT_TRUE(RunUntil([&] { return Updates() >= before + updates; })) << "no page on " << def.board;
    return p;
  }
  /// Restarts the server on its port and database.
  void RestartServer() {
    server.reset();
    server = std::make_unique<servertest::TestServer>(server::OpenStore(db.string()), server::ServiceDef{},
                                                      servertest::Limited({0, 0}, {0, 0}), port);
  }

  testsupport::TempDir serverFolder;
  std::filesystem::path db = serverFolder.Path() / "services.db";
  std::unique_ptr<servertest::TestServer> server = std::make_unique<servertest::TestServer>(server::OpenStore(db.string()));
  const int port = server->Port();
};

TEST_F(LeaderboardTest, ThePageSitsAroundThePlayerForTenNineAndSevenRows) {
  Manager();
  struct Case {
    int rows, rank;
    const char* first;
    int playerRow;
  };
  const Case cases[] = {{10, 7, "#3", 5}, {10, 3, "#1", 3}, {9, 7, "#3", 5}, {7, 7, "#4", 4}, {7, 4, "#1", 4}};
  std::vector<double> rivals;
  for (int i = 0; i < 14; ++i) rivals.push_back(1000 - 10 * i);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(testing::Message() << c.rows << " rows, rank " << c.rank);
    const std::string board = "page" + std::to_string(n);
    Rivals(board, rivals);
    endlessBest.SetValue(static_cast<float>(1005 - 10 * c.rank));  // between the rivals at rank-1 and rank
    Panel p = Loaded({.rows = c.rows, .board = board}, 2);  // the upload's update and the one after it
    ASSERT_EQ(p.Lines().size(), static_cast<std::size_t>(c.rows));
    EXPECT_EQ(p.Lines()[0].substr(0, p.Lines()[0].find(' ')), c.first);
    EXPECT_EQ(p.PlayerRow(), c.playerRow);
    EXPECT_EQ(p.Lines()[static_cast<std::size_t>(c.playerRow)],
              "#" + std::to_string(c.rank + 1) + " unnamed " + std::to_string(1005 - 10 * c.rank));
    // Every other row shows a rival in the rank label's colour, name and score included.
    const auto& other = p.rows[c.playerRow == 0 ? 1 : 0];
    EXPECT_EQ(other.name->Text().substr(0, 5), "Rival");
    EXPECT_EQ(other.score->color, onlinetest::kRankColor);
  }
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts(LogLevel::Error));
}

TEST_F(LeaderboardTest, EmptyRowsNumberOnAfterTheLastEntryOrFromTheFirstPlace) {
  Manager();
  Panel empty = Loaded({.board = "nobody"});
  EXPECT_FALSE(empty.board->_leaderboardData->size());
  EXPECT_TRUE(empty.board->_uploadedOldHighscore) << "a best of 0 needs no upload";
  EXPECT_EQ(empty.Lines(), (std::vector<std::string>{"#1 - -", "#2 - -", "#3 - -", "#4 - -", "#5 - -", "#6 - -",
                                                      "#7 - -", "#8 - -", "#9 - -", "#10 - -"}));
  EXPECT_FALSE(empty.loading->ActiveSelf());
  EXPECT_TRUE(empty.loaded->ActiveSelf());
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().rfind("Could not get Player Rank: ", 0), 0u);
  EXPECT_NE(warnings.back().find("the player has no entry on this leaderboard"), std::string::npos);

  Rivals("four", {30, 20, 15});
  endlessBest.SetValue(10);  // the fourth entry, under no name
  Panel four = Loaded({.board = "four"}, 2);
  EXPECT_EQ(four.Lines(), (std::vector<std::string>{"#1 RivalA 30", "#2 RivalB 20", "#3 RivalC 15", "#4 unnamed 10",
                                                     "#5 - -", "#6 - -", "#7 - -", "#8 - -", "#9 - -", "#10 - -"}));
  EXPECT_EQ(four.PlayerRow(), 3);
}

TEST_F(LeaderboardTest, TheStoredBestIsUploadedOnceRoundedHalfToEven) {
  Manager();
  const std::pair<float, std::string> cases[] = {{12.5f, "12"}, {13.5f, "14"}, {13.4f, "13"}};
  for (const auto& [best, uploaded] : cases) {
    const std::string board = "best" + uploaded;
    endlessBest.SetValue(best);
    Panel p = Loaded({.board = board}, 2);
    EXPECT_EQ(p.Lines()[0], "#1 unnamed " + uploaded) << best;
    EXPECT_TRUE(p.board->_uploadedOldHighscore);
    // A panel made later finds the entry and uploads nothing again.
    endlessBest.SetValue(99);
    Panel later = Loaded({.board = board});
    EXPECT_EQ(later.Lines()[0], "#1 unnamed " + uploaded);
  }
}

TEST_F(LeaderboardTest, ThePlayersRowOffersRenamingOnlyWhileTheCooldownAllows) {
  StartGame();
  onlinetest::Prompt prompt = MakePrompt();
  Manager(prompt.object);
  endlessBest.SetValue(40);
  Rivals("endless", {90});
  Panel p = Loaded({}, 2);
  ASSERT_EQ(p.PlayerRow(), 1);
  EXPECT_FALSE(p.rows[1].rename->ActiveSelf()) << "no endless controller yet";

  Endless(p.board);
  ASSERT_TRUE(loader.CanChangeName());
  int before = Updates();
  p.root->SetActive(false);
  p.root->SetActive(true);  // enabled again: it reloads
  ASSERT_TRUE(AwaitUpdate(before));
  EXPECT_TRUE(p.rows[1].rename->ActiveSelf());
  EXPECT_FALSE(p.rows[0].rename->ActiveSelf()) << "only on the player's own row";

  p.rows[1].rename->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  ASSERT_TRUE(prompt.object->ActiveSelf());
  prompt.field->SetText("Ann");
  before = Updates();
  prompt.submit->onClick.Invoke();
  ASSERT_TRUE(AwaitUpdate(before));
  EXPECT_EQ(p.Lines()[1], "#2 Ann 40");
  EXPECT_FALSE(p.rows[1].rename->ActiveSelf()) << "the cooldown was written before the page came back";
  EXPECT_EQ(game::SaveSystem::LoadPlayerData()->NameChanged, now.AddDays(90));

  now = now.AddDays(89);
  EXPECT_FALSE(loader.CanChangeName());
  now = now.AddDays(2);
  EXPECT_TRUE(loader.CanChangeName());
}

TEST_F(LeaderboardTest, IsBusyFromASubmissionUntilTheReloadAfterItHasShownItsPage) {
  Manager();
  Panel p = Loaded({});
  EXPECT_FALSE(p.board->Busy());
  const int before = Updates();
  engine::Detach(p.board->SubmitScore(250));
  EXPECT_TRUE(p.board->Busy());
  ASSERT_TRUE(RunUntil([&] { return !p.board->Busy(); }));
  EXPECT_EQ(Updates(), before + 1) << "busy until the reload after the submission is over";
  EXPECT_EQ(p.Lines()[0], "#1 unnamed 250");
}

TEST_F(LeaderboardTest, SignedOutThePanelWaitsAndSendsNothing) {
  auto& buttonObject = scene->CreateObject("Leaderboard button");
  buttonObject.AddComponent<game::LeaderboardButton>();
  endlessBest.SetValue(50);
  Panel p = MakePanel();
  engine::Task<> submission = p.board->SubmitScore(300);
  EXPECT_TRUE(submission.Done());
  Frames(5);
  EXPECT_TRUE(p.loading->ActiveSelf());
  EXPECT_FALSE(p.loaded->ActiveSelf());
  EXPECT_FALSE(buttonObject.ActiveSelf());
  EXPECT_TRUE(log.Texts().empty());
  servertest::TestPlayer someone = server->SignIn("someone");
  EXPECT_TRUE(server->Call("GET", "/v1/leaderboards/endless/scores", "", someone.access).body["entries"].empty());

  // The sign-in shows the button, whichever of the two heard it first.
  Manager();
  EXPECT_TRUE(buttonObject.ActiveSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Enabled LeaderboardButton"));
}

TEST_F(LeaderboardTest, AFailedUploadIsTriedAgainAtTheNextUpdateAndAFailedPageShowsTheLoadingPanel) {
  Manager();
  endlessBest.SetValue(77);
  server.reset();  // (it waits for the client's kept-alive connection to time out)
  Panel p = MakePanel();
  ASSERT_TRUE(RunUntil([&] { return log.Texts(LogLevel::Error).size() >= 2; }));
  const auto errors = log.Texts(LogLevel::Error);
  EXPECT_EQ(errors[0].rfind("Could not update Leaderboard: ServicesError (network): ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("Unhandled exception in asynchronous operation: ", 0), 0u) << errors[1];
  EXPECT_FALSE(p.board->_uploadedOldHighscore);
  EXPECT_TRUE(p.loading->ActiveSelf());

  RestartServer();
  const int before = Updates();
  p.root->SetActive(false);
  p.root->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return Updates() == before + 2; }));  // the upload's and the one after it
  EXPECT_EQ(p.Lines()[0], "#1 unnamed 77");
  EXPECT_TRUE(p.loaded->ActiveSelf());

  // No page to be had (a board the server does not know): logged, and the loading panel is back.
  log.Clear();
  p.board->_leaderboardId = "no such board";
  p.board->_uploadedOldHighscore = true;
  p.board->UpdateLeaderboard();
  ASSERT_TRUE(AwaitUpdate(0));
  const auto pageErrors = log.Texts(LogLevel::Error);
  ASSERT_EQ(pageErrors.size(), 1u);
  EXPECT_EQ(pageErrors[0].rfind("ServicesError (leaderboard_not_found): ", 0), 0u) << pageErrors[0];
  EXPECT_FALSE(p.board->_leaderboardData);
  EXPECT_TRUE(p.loading->ActiveSelf());
  EXPECT_FALSE(p.loaded->ActiveSelf());
}

}  // namespace
