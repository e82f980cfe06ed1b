// Start-up through the first scene, the singletons, and the session counter on quit.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "game/data/GameController.h"
#include "game/data/LoaderStarter.h"
#include "game/data/SaveNotice.h"
#include "game/data/SaveSystem.h"
#include "tests/support/EngineTest.h"

using engine::LogLevel;

namespace {

class LoaderStarterTest : public testsupport::EngineTest {
 protected:
  // The log without event lines, without the one-time lines of the catalogue's creation and of the
  // first localised text, which only the first test of a process sees, and without the sign-in's,
  // which come whenever the services answer.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& t : log.Texts())
      if (t.rfind("Event raised! ", 0) != 0 && t != "GameLoader: Awake()" &&
          t.rfind("LocalisationSystem initialised. ", 0) != 0 && t.rfind("Signed in as: ", 0) != 0 &&
          t.rfind("Player Name fetched: ", 0) != 0)
        out.push_back(t);
    return out;
  }
  // Registers the scenes on every call, so a test that restarts the engine can call it again for
  // the new one. The few frames let the first scene run its start-up.
  void StartGame() {
    content::RegisterScenes(E().Scenes());
    E().Scenes().LoadScene(content::FIRST_SCENE);
    Frames(5, 1.0f / 60);
  }
};

TEST_F(LoaderStarterTest, TheFirstStartLoadsMigratesAndSavesInOrderAndTheSecondOnlyLoads) {
  StartGame();
  // Built from the real path, because the data folder differs from run to run.
  const std::string missing = "File not found when loading Player Data from " + game::SaveSystem::Path().string();
  // The wipe makes its fresh record without reading the file again: the file it replaces stays
  // until the fresh one is renamed over it.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{missing, "PlayerData Created!", "PlayerData has been deleted!",
                                      "PlayerData Created!", "Player Data Saved!", "Shops data has been reset!",
                                      "Player Data Saved!", "NameCooldown has been reset!", "Player Data Saved!"}));
  // The asset belongs to the catalogue, which is created once per process. The line is there only
  // when this test is the first to use it, so both 0 and 1 are accepted.
  int awake = log.Count(LogLevel::Info, "GameLoader: Awake()");
  EXPECT_LE(awake, 1);
  if (awake == 1) {
    EXPECT_EQ(log.Texts().front(), "GameLoader: Awake()") << "the asset exists before the scene runs";
  }

  // Read from the file, so the stamps are known to have been saved and not just set in memory.
  auto saved = game::SaveSystem::LoadPlayerData();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->resetPlayerDataDoneOnVersion, "0.6.0");
  EXPECT_EQ(saved->resetShopsDoneOnVersion, "0.6.0");
  EXPECT_EQ(saved->resetNameCooldownOnVersion, "0.6.0");
  auto& assets = content::Assets();
  // Sized from the shop itself, so adding items to the catalogue does not break the test. An empty
  // shop makes at(0) throw.
  std::vector<bool> onlyFirst(assets.smokeShop.items.size(), false);
  onlyFirst.at(0) = true;
  EXPECT_EQ(saved->ownedStoreItems->at(0), onlyFirst) << "only item 0 owned";
  EXPECT_EQ(assets.smokeShop.equippedItem, 0);
  EXPECT_EQ(assets.money.Value(), 0);
  EXPECT_EQ(assets.totalStars.Value(), 0);
  EXPECT_TRUE(assets.gameLoader.CanChangeName());
  EXPECT_EQ(game::LoaderStarter::Instance()->gameObject().scene().Position(), -1) << "kept across scene loads";

  // The data folder stays the same across the restart, so the second start finds the file that the
  // first one wrote.
  RestartEngine({});
  log.Clear();
  StartGame();
  // A single line means that no migration was due and nothing was saved again: the stamps of the
  // first start were enough.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"PlayerData Loaded!"}));
}

TEST_F(LoaderStarterTest, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
  // The beginning is a valid record that breaks off, like a write that was interrupted.
  std::string damaged = game::PlayerData{}.Serialize().substr(0, 300);
  engine::Files::WriteAtomic(game::SaveSystem::Path(), damaged);
  StartGame();
  std::string aside = game::SaveSystem::Path().string() + ".damaged";
  // The kept file must have the damaged bytes unchanged, so that a player's data can still be
  // looked at later.
  EXPECT_EQ(engine::Files::ReadAll(aside), damaged);
  auto lines = Lines();
  // Fatal, because the two lines are indexed below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("moved it to " + aside), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "PlayerData Created!");
  EXPECT_EQ(log.Count(LogLevel::Info, "NameCooldown has been reset!"), 1) << "a fresh record runs every migration";
  EXPECT_TRUE(game::SaveSystem::LoadPlayerData().has_value()) << "the fresh record is saved beside the kept file";
}

TEST_F(LoaderStarterTest, WithNowhereToSaveTheGameStartsMigratesInMemoryAndSaysSoOnScreen) {
  // Gives the text only while the notice is active in the scene. A missing instance and an
  // inactive one both read as hidden.
  auto notice = [] {
    game::SaveNotice* n = game::SaveNotice::Instance();
    return n && n->notice->ActiveInHierarchy() ? n->label->Text() : std::string("<hidden>");
  };
  StartGame();
  EXPECT_EQ(notice(), "<hidden>") << "saves work";

  RestartEngine({});
  // A plain file takes the place of the folder, so nothing can be created beneath it: the load
  // finds no record and each save fails.
  std::ofstream(dataDir.Path() / "file").close();
  ASSERT_EQ(engine::Files::SetDataFolder(dataDir.Path() / "file"), "Not a directory");
  log.Clear();
  // Set before the start, since loading picks the display language from the device. The notice is
  // expected in Spanish below.
  engine::Application::SetLanguageOverride("es");
  StartGame();
  const std::string missing = "File not found when loading Player Data from " + game::SaveSystem::Path().string();
  auto lines = Lines();
  // Lines() drops only the text with a full stop after "initialised". This shorter prefix also
  // takes out other forms of the line.
  std::erase_if(lines, [](const std::string& l) { return l.rfind("LocalisationSystem initialised", 0) == 0; });
  EXPECT_EQ(lines, (std::vector<std::string>{missing, "PlayerData Created!", "PlayerData has been deleted!",
                                             "PlayerData Created!", "Shops data has been reset!",
                                             "NameCooldown has been reset!"}))
      << "every migration runs, none is saved, and nothing escapes the start";
  // The record in memory counts as migrated although no save worked, so the game can go on with it
  // for this run.
  EXPECT_EQ(content::Assets().gameLoader.Record().resetNameCooldownOnVersion, "0.6.0");
  EXPECT_EQ(notice(), "No se puede guardar el progreso");
  Frames(3);
  EXPECT_EQ(E().Scenes().ActiveScene()->Name(), content::FIRST_SCENE) << "the game plays on";
}

TEST_F(LoaderStarterTest, ALaterLoaderStarterDestroysItsOwnObjectAndLoadsNothing) {
  StartGame();
  game::LoaderStarter* first = game::LoaderStarter::Instance();
  ASSERT_NE(first, nullptr);
  // From here on the log can only hold what the second starter causes.
  log.Clear();
  LoadScene("Later", [](engine::Scene& s) {
    // The duplicate is given a real loader, so an empty log means that it chose not to load, not
    // that it had nothing to load with.
    s.CreateObject("LoaderStarter").AddComponent<game::LoaderStarter>().gameLoader = content::Assets().gameLoader;
  }, 1);
  Frames(1);
  EXPECT_EQ(game::LoaderStarter::Instance(), first);
  EXPECT_EQ(E().Scenes().ActiveScene()->Find("LoaderStarter"), nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LoaderStarterTest, ARunCountsAsASessionAfterMoreThanFiftySecondsOfRealTime) {
  struct Case {
    double seconds;
    // A missing key is a case of its own: it has to count as 0 runs so far.
    int before;  // -1: no key yet
    int after;
  };
  constexpr int MAX = std::numeric_limits<int>::max();
  // The limit itself is not enough: 50.0 leaves 3 as it is and 50.1 makes it 4. A short first run
  // leaves 0. At the largest int the counter stays put, because adding 1 would overflow.
  for (auto c : std::vector<Case>{{50.0, 3, 3}, {50.1, 3, 4}, {50.1, -1, 1}, {10.0, -1, 0}, {50.1, MAX, MAX}}) {
    SCOPED_TRACE(c.seconds);
    // A new engine for each case, so the time and the quit hooks of the case before do not count.
    RestartEngine({});
    if (c.before < 0) {
      engine::Prefs::DeleteKey("sessions");
    } else {
      engine::Prefs::SetInt("sessions", c.before);
    }
    EmptyScene().CreateObject("Starter").AddComponent<game::LoaderStarter>();  // no loader: only counts
    // The test sets the engine's clock by hand, so no real time has to pass.
    E().Manual()->Set(c.seconds);
    // Runs what the starter does on quitting without ending the process, so the stored counter can
    // be read right after.
    E().RunQuitHooks();
    EXPECT_EQ(engine::Prefs::GetInt("sessions"), c.after);
  }
  // One warning for each of the five cases. Restarting the engine does not clear the log, so they
  // add up.
  EXPECT_EQ(log.Count(LogLevel::Warning, "gameLoader not assigned"), 5);
}

TEST_F(LoaderStarterTest, GameControllerKeepsARecordOfItsOwn) {
  auto& scene = EmptyScene();
  auto& first = scene.CreateObject("GC").AddComponent<game::GameController>();
  // Checked without running a frame: the component does its start-up work as soon as it is added.
  EXPECT_EQ(log.Count(LogLevel::Warning, "HighScoreVariable not assigned"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data NOT loaded!"), 1);
  EXPECT_EQ(game::GameController::Instance(), &first);

  first.SavePlayerData();
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved!"), 1);
  // Saving leaves two lines, a general one and one of the controller's own. The counts are for
  // whole lines, which is why the first stays at 1 although the second begins with the same words.
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data Saved! (GameController)"), 1);

  scene.CreateObject("GC2").AddComponent<game::GameController>();
  Frames(1);
  EXPECT_EQ(game::GameController::Instance(), &first);
  EXPECT_EQ(scene.Find("GC2"), nullptr) << "the duplicate's object is destroyed";
  // By now a saved record exists that the duplicate could have loaded. It must be gone before it
  // tries.
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data loaded!"), 0);

  first.LoadPlayerData();
  EXPECT_EQ(log.Count(LogLevel::Info, "Player Data loaded!"), 1);
}

}  // namespace
