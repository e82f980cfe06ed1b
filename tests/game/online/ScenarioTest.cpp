// Whole games against a real ragwing-server process on loopback: two players see each other ranked
// under the names they chose; with no server, a slow one or one that dies, the game goes on, keeps
// its best on the device and hands it to the board once it can.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/services/GameServices.h"
#include "game/data/SaveSystem.h"
#include "tests/game/online/OnlineTest.h"
#include "tests/game/online/ServerProcess.h"

namespace {

using engine::LogLevel;
using game::SimpleLeaderboardManager;
using onlinetest::Panel;

/// One game on the device: its own data folder (save file and install), its scene as the endless
/// mode builds it.
struct Game {
  onlinetest::Prompt prompt;
  Panel panel;
  game::SceneControllerInfinite* endless = nullptr;
};

class ScenarioTest : public onlinetest::OnlineTest {
 protected:
  /// Starts the game whose files are in `device` against `url`, as a fresh process would, and waits
  /// for its first page (none when it cannot sign in).
  Game Launch(const std::filesystem::path& device, const std::string& url, int timeoutMs = 3000, bool reachable = true) {
    engine::GameServices::Shutdown();
    RestartEngine({});
    SimpleLeaderboardManager::isLoggedIn = false;
    SimpleLeaderboardManager::playerId.clear();
    SimpleLeaderboardManager::playerName.clear();
    engine::Files::SetDataFolder(device);
    UseServices(url, device, timeoutMs);
    scene = &EmptyScene();
    StartGame();
    Game g;
    g.prompt = MakePrompt();
    Manager(g.prompt.object, reachable);
    const int before = Updates();
    g.panel = MakePanel();
    g.endless = &Endless(g.panel.board);
    if (reachable) {
      EXPECT_TRUE(AwaitUpdate(before)) << "no first page";
    }
    return g;
  }
  /// Chooses a name in the prompt, as the player does, and waits for the reloaded page.
  void Rename(Game& g, const std::string& name) {
    SimpleLeaderboardManager::ShowNamePrompt();
    Frames(1);
    g.prompt.field->SetText(name);
    const int before = Updates();
    g.prompt.submit->onClick.Invoke();
    EXPECT_TRUE(AwaitUpdate(before)) << name;
  }
  /// Ends an endless run at `points` and, when `waitForBoard`, waits for the page that follows.
  void Run(float points, bool waitForBoard = true) {
    const int before = Updates();
    score.SetValue(points);
    game::SceneControllerInfinite::Instance->CheckForHighscore();
    if (waitForBoard) {
      EXPECT_TRUE(AwaitUpdate(before)) << "no page after the run";
    }
  }
  static float SavedBest() { return game::SaveSystem::LoadPlayerData().value().EndlessHighscore; }

  testsupport::TempDir deviceA, deviceB;
};

TEST_F(ScenarioTest, TwoPlayersOnOneServerSeeEachOthersScoresUnderTheNamesTheyChose) {
  onlinetest::ServerProcess server;
  Game ann = Launch(deviceA.Path(), server.Url());
  Rename(ann, "Ann");
  Run(450.6f);
  EXPECT_EQ(ann.panel.Lines()[0], "#1 Ann 450");

  Game ben = Launch(deviceB.Path(), server.Url());
  SimpleLeaderboardManager::ShowNamePrompt();
  Frames(1);
  ben.prompt.field->SetText("Mierda");  // the game refuses a forbidden word before the server would
  EXPECT_FALSE(ben.prompt.submit->interactable);
  Rename(ben, "Ben");
  Run(600);
  const std::vector<std::string> lines = ben.panel.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"#1 Ben 600", "#2 Ann 450", "#3 - -"}));
  EXPECT_EQ(ben.panel.PlayerRow(), 0);
  EXPECT_FALSE(ben.panel.rows[0].rename->ActiveSelf()) << "renamed: not again for 90 days";

  ann = Launch(deviceA.Path(), server.Url());
  EXPECT_EQ(ann.panel.Lines()[1], "#2 Ann 450");
  EXPECT_EQ(ann.panel.PlayerRow(), 1);
  EXPECT_FALSE(ann.panel.rows[1].rename->ActiveSelf());
  now = now.AddDays(91);
  ann.panel.root->SetActive(false);
  const int before = Updates();
  ann.panel.root->SetActive(true);
  ASSERT_TRUE(AwaitUpdate(before));
  EXPECT_TRUE(ann.panel.rows[1].rename->ActiveSelf()) << "91 days later";
}

TEST_F(ScenarioTest, WithNoServerTheGamePlaysOnKeepsItsBestAndUploadsItOnceItCan) {
  const int port = onlinetest::ServerProcess::FreePort();
  Game offline = Launch(deviceA.Path(), "http://127.0.0.1:" + std::to_string(port), 500, false);
  ASSERT_TRUE(RunUntil([&] { return !log.Texts(LogLevel::Error).empty(); }));
  EXPECT_FALSE(SimpleLeaderboardManager::isLoggedIn);
  Run(320, false);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "New Highscore"));
  EXPECT_EQ(SavedBest(), 320);
  Frames(20);
  EXPECT_TRUE(offline.panel.loading->ActiveSelf()) << "nothing to show";

  onlinetest::ServerProcess server;
  Game online = Launch(deviceA.Path(), server.Url());
  EXPECT_EQ(online.panel.Lines()[0], "#1 unnamed 320");
}

TEST_F(ScenarioTest, ASlowServerOrOneThatDiesNeitherStopsTheGameNorLosesTheBest) {
  onlinetest::ServerProcess server;
  Game g = Launch(deviceA.Path(), server.Url(), 8000);

  // Answers that take seconds: the frames go on, and the best is on the device at once.
  server.Pause();
  Run(200, false);
  EXPECT_EQ(SavedBest(), 200);
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 100);
  EXPECT_EQ(g.panel.Lines()[0], "#1 - -");
  const int before = Updates();
  server.Resume();
  ASSERT_TRUE(AwaitUpdate(before));
  EXPECT_EQ(g.panel.Lines()[0], "#1 unnamed 200");

  // Gone in the middle: the new best stays on the device, and a later run hands it over.
  server.Kill();
  log.Clear();
  Run(350, false);
  ASSERT_TRUE(RunUntil([&] { return !log.Texts(LogLevel::Error).empty(); }));
  EXPECT_EQ(SavedBest(), 350);
  EXPECT_EQ(g.panel.Lines()[0], "#1 unnamed 200");
  server.Start();
  Run(150);  // no new best, but more than 100: the stored best goes again
  EXPECT_EQ(g.panel.Lines()[0], "#1 unnamed 350");
}

}  // namespace
