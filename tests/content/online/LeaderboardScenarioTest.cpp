// The leaderboard against a real ragwing-server on loopback, as a player meets it: signed in at the
// title, the menu's leaderboard button shows the board with another player's score and the player's
// own best (uploaded once), the player renames from the end panel of an endless run through the
// prompt's on-screen keys, and renaming is then refused for 90 days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/online/LeaderboardPanel.h"
#include "content/ui/Widgets.h"
#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "engine/services/GameServices.h"
#include "engine/ui/InputField.h"
#include "game/data/SaveSystem.h"
#include "game/scoring/SceneControllerInfinite.h"
#include "tests/content/online/OnlineContentTest.h"
#include "tests/game/online/ServerProcess.h"

namespace {

constexpr const char* END_PANEL_SCENE = "EndlessEndPanel";

// Another player, on another device: signs in, takes a name and hands in a score.
engine::Task<> AnotherPlayer(engine::GameServices* device, std::string name, double score) {
  co_await device->Initialize();
  co_await device->SignInAnonymously();
  co_await device->UpdatePlayerName(name);
  co_await device->AddPlayerScore(content::LEADERBOARD_ID, score);
}

// The end of an endless run as the endless scene holds it: the panel, and the controller that hands
// it every best and records a rename.
void EndPanel(engine::Scene& scene) {
  content::Catalogue& assets = content::Assets();
  engine::GameObject& canvas = content::widgets::MakeCanvas(scene, {.name = "EndCanvas"}).gameObject();
  game::Leaderboard& board = content::MakeLeaderboardPanel(canvas, {});
  auto& controller = scene.CreateObject("Controller").AddComponent<game::SceneControllerInfinite>();
  controller.Level = assets.endlessLevel;
  controller.currentScore = assets.currentScore;
  controller.CurrentHighScore = assets.endlessHighScore;
  controller.isDeadVariable = assets.isDead;
  controller.gameLoader = assets.gameLoader;
  controller.leaderboard = board;
}

class LeaderboardScenarioTest : public onlinecontent::OnlineContentTest {
 protected:
  LeaderboardScenarioTest() { E().Scenes().Register(90, END_PANEL_SCENE, EndPanel); }
  ~LeaderboardScenarioTest() override { content::Assets().gameLoader.clock = {}; }

  void UseServer(const std::string& url) {
    engine::GameServicesDef def;
    def.url = url;
    def.dataFolder = dataDir.Path();
    engine::GameServices::Configure(def);
  }
  // Opens a scene with a leaderboard panel and waits for its page.
  void OpenBoard(const char* scene) {
    const int before = Updates();
    Open(scene);
    if (scene == std::string(content::MAIN_MENU_SCENE)) Tap("Leaderboard");
    ASSERT_TRUE(AwaitUpdate(before)) << scene;
  }
  std::vector<std::string> Top(std::size_t n) {
    std::vector<std::string> lines = BoardLines();
    lines.resize(std::min(n, lines.size()));
    return lines;
  }
};

TEST_F(LeaderboardScenarioTest, TheMenuRanksBothPlayersUnderTheirNamesAndARenameWaitsNinetyDays) {
  onlinetest::ServerProcess server;
  testsupport::TempDir otherDevice;
  {
    engine::GameServicesDef def;
    def.url = server.Url();
    def.dataFolder = otherDevice.Path();
    engine::GameServices ben(def);
    engine::Task<> played = AnotherPlayer(&ben, "Ben", 600);
    ASSERT_TRUE(RunUntil([&] { return played.Done(); }));
    ASSERT_FALSE(played.Failed());
  }

  // This device has a best from before it was ever online, and no name yet.
  game::PlayerData record;
  record.EndlessHighscore = 320;
  SaveRecord(record);
  UseServer(server.Url());
  Open(content::WELCOME_PAGE_SCENE);
  ASSERT_TRUE(AwaitSignIn());

  // The menu's button leads to the board; the stored best went up once, without a name.
  OpenBoard(content::MAIN_MENU_SCENE);
  EXPECT_EQ(Top(3), (std::vector<std::string>{"#1 Ben 600", "#2 unnamed 320", "#3 - -"}));
  EXPECT_EQ(PlayerRow(), 1);
  EXPECT_FALSE(Shown("Rename")) << "renaming is the endless mode's";

  // At the end of a run: the player's row offers a rename, typed with the on-screen keys.
  game::GameLoaderSO& loader = content::Assets().gameLoader;
  engine::DateTime now = engine::DateTime::FromCivil(2025, 5, 1, 10, 0, 0, engine::DateTimeKind::Local);
  loader.clock = [&now] { return now; };
  OpenBoard(END_PANEL_SCENE);
  ASSERT_EQ(PlayerRow(), 1);
  Tap("Rename");
  ASSERT_TRUE(Shown("NamePrompt"));
  for (const char* key : {"Key a", "Key n", "Key n"}) Tap(key);
  EXPECT_EQ(On<engine::InputField>("NameField").Text(), "Ann");
  const int before = Updates();
  Tap("OK");
  ASSERT_TRUE(AwaitUpdate(before));
  EXPECT_FALSE(Shown("NamePrompt"));
  EXPECT_EQ(Top(2), (std::vector<std::string>{"#1 Ben 600", "#2 Ann 320"}));
  EXPECT_FALSE(Shown("Rename")) << "renamed: not again for 90 days";
  EXPECT_EQ(game::SaveSystem::LoadPlayerData().value().NameChanged, now.AddDays(90));

  // The menu shows the new name; the end panel offers a rename again only once 90 days are over.
  OpenBoard(content::MAIN_MENU_SCENE);
  EXPECT_EQ(Top(2), (std::vector<std::string>{"#1 Ben 600", "#2 Ann 320"}));
  EXPECT_EQ(PlayerRow(), 1);
  struct Later {
    double days;
    bool offered;
  } laters[] = {{89, false}, {91, true}};
  for (const Later& later : laters) {
    SCOPED_TRACE(later.days);
    now = engine::DateTime::FromCivil(2025, 5, 1, 10, 0, 0, engine::DateTimeKind::Local).AddDays(later.days);
    OpenBoard(END_PANEL_SCENE);
    EXPECT_EQ(Shown("Rename"), later.offered);
  }
}

}  // namespace
