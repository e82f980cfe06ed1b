#pragma once
// Fixture of the online parts: the headless engine with the process's services client pointed where
// a test wants it, the online statics as a fresh process has them, the game's shared assets (living
// longer than the engine, as content's do), and the leaderboard panel, the name prompt and the
// endless controller built as a scene builds them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardItem.h"
#include "game/online/NamePrompt.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/scoring/SceneControllerInfinite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoaderAssets.h"

namespace onlinetest {

/// The assets of a game that the online parts meet: the endless best, the run's score and the loader.
using GameAssets = testsupport::LoaderAssets;

/// The text colours of a row: the rank label's (which every row takes) and the player's.
inline constexpr engine::Color kRankColor{1, 1, 1, 1};
inline constexpr engine::Color kPlayerColor{1, 0.8f, 0.2f, 1};

/// A leaderboard panel and what a test reads of it.
struct Panel {
  struct Row {
    game::LeaderboardItem* item;
    engine::TextLabel *rank, *name, *score;
    engine::GameObject* rename;
  };
  game::Leaderboard* board = nullptr;
  engine::GameObject *root = nullptr, *loading = nullptr, *loaded = nullptr;
  std::vector<Row> rows;

  /// Each row as "rank name score", e.g. "#3 Ann 450".
  std::vector<std::string> Lines() const;
  /// Index of the row in the player's colour, -1 when none.
  int PlayerRow() const;
};

struct PanelDef {
  int rows = 10;
  std::string board = "endless";
  bool active = true;
};

/// A name prompt as a scene holds it: inactive until shown, its field and buttons wired.
struct Prompt {
  engine::GameObject* object = nullptr;
  game::NamePrompt* prompt = nullptr;
  engine::InputField* field = nullptr;
  engine::Button* submit = nullptr;
  engine::Button* cancel = nullptr;
};

class OnlineTest : public GameAssets, public testsupport::EngineTest {
 protected:
  OnlineTest();
  ~OnlineTest() override;

  /// Points the process's services client at `url` ("" for the local service), its install in `folder`.
  void UseServices(const std::string& url, const std::filesystem::path& folder, int timeoutMs = 10000);
  /// Runs frames, with a little real time between them, until `done` holds or `seconds` of real time
  /// have passed; returns whether it holds.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30);
  /// Reads the save file into the assets as a start would (none yet: a fresh record).
  void StartGame();
  /// A sign-in manager (holding `prompt` when given); with `wait`, runs until the name is fetched.
  game::SimpleLeaderboardManager& Manager(engine::GameObject* prompt = nullptr, bool wait = true);
  Panel MakePanel(const PanelDef& def = {});
  Prompt MakePrompt();
  /// The endless controller of the scene, with the panel as its leaderboard.
  game::SceneControllerInfinite& Endless(game::Leaderboard* board);
  /// Runs until `panel` has logged one more "Updated Leaderboard" than it had when asked.
  bool AwaitUpdate(int before);
  int Updates() const { return log.Count(engine::LogLevel::Info, "Updated Leaderboard"); }

  engine::Scene* scene = nullptr;
  testsupport::TempDir install;  // where the services client keeps the install's credentials
};

}  // namespace onlinetest
