/*
 * Builds the online objects by hand in an empty scene and runs frames until the services have
 * answered. Each builder keeps a creation batch open while it creates objects and assigns their
 * fields, and closes it before any frame runs. Completion is read from the log: Manager waits for
 * the fetched name and AwaitUpdate for one more panel update, both through RunUntil. The
 * constructor and destructor reset the static online state, so one test's sign-in does not reach
 * the next.
 */
#include "engine/core/CreationBatch.h"
#include "tests/game/online/OnlineTest.h"

#include <optional>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/AdvertClient.h"
#include "engine/services/GameServices.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/GameTest.h"

namespace onlinetest {
namespace {

engine::TextLabel& Label(engine::GameObject& parent, const char* name, engine::Color color) {
  auto& label = parent.scene().CreateObject(name, &parent).AddComponent<engine::TextLabel>();
  label.color = color;
  return label;
}

}  // namespace

std::vector<std::string> Panel::Lines() const {
  std::vector<std::string> out;
  for (const Row& r : rows) out.push_back(r.rank->Text() + " " + r.name->Text() + " " + r.score->Text());
  return out;
}

// Exact comparison of the colours works because MakePanel gives each item the same constant as its
// player colour.
int Panel::PlayerRow() const {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rank->color == kPlayerColor) return static_cast<int>(i);
  return -1;
}

OnlineTest::OnlineTest() {
  testsupport::ResetOnlineState();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  // An empty address selects the local service; a derived fixture may call UseServices again to
  // point at a server.
  UseServices("", install.Path());
  scene = &EmptyScene();
}

OnlineTest::~OnlineTest() {
  // The clients go before the engine frees the tasks that wait on them.
  engine::GameServices::Shutdown();
  engine::AdvertClient::Shutdown();
  testsupport::ResetOnlineState();
}

void OnlineTest::UseServices(const std::string& url, const std::filesystem::path& folder, int timeoutMs) {
  engine::GameServicesDef def;
  def.url = url;
  def.dataFolder = folder;
  def.connectTimeout = def.requestTimeout = std::chrono::milliseconds(timeoutMs);
  engine::GameServices::Configure(def);
}

// The condition is tested before the first frame and again after each one, so a condition that
// already holds costs no frame, and one met by the last frame still counts. The pause leaves real
// time for replies to arrive. A single slow frame can overrun the limit, as the clock is read only
// between frames.
bool OnlineTest::RunUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void OnlineTest::StartGame() {
  loader.LoadPlayerData();
  // Drops what loading logged, so that tests count only their own messages.
  log.Clear();
}

game::SimpleLeaderboardManager& OnlineTest::Manager(engine::GameObject* prompt, bool wait) {
  // Held in an optional so that reset can end the batch before the function does.
  std::optional<engine::CreationBatch> batch(std::in_place, E());
  auto& m = scene->CreateObject("Leaderboard manager").AddComponent<game::SimpleLeaderboardManager>();
  m.namePrompt = prompt;
  batch.reset();
  if (wait) {
    const bool fetched = RunUntil([&] {
      // The expected text is rebuilt on every pass, because playerName can change while the fetch
      // is under way.
      return log.Contains(engine::LogLevel::Info, "Player Name fetched: " + game::SimpleLeaderboardManager::playerName);
    });
    // An EXPECT and not an ASSERT, since ASSERT returns without a value and this function must
    // return a reference.
    EXPECT_TRUE(fetched) << "no sign-in";
  }
  return m;
}

Panel OnlineTest::MakePanel(const PanelDef& def) {
  Panel p;
  std::optional<engine::CreationBatch> batch(std::in_place, E());
  p.root = &scene->CreateObject("Leaderboard");
  p.root->SetActive(def.active);
  p.loading = &scene->CreateObject("Loading", p.root);
  p.loaded = &scene->CreateObject("Rows", p.root);
  for (int i = 0; i < def.rows; ++i) {
    auto& row = scene->CreateObject("Row " + std::to_string(i + 1), p.loaded);
    auto& item = row.AddComponent<game::LeaderboardItem>();
    // Name and score start in other colours than the rank: a row takes the rank label's.
    Panel::Row r{&item, &Label(row, "Rank", kRankColor), &Label(row, "Name", {0.5f, 0.5f, 0.5f, 1}),
                 &Label(row, "Score", {0, 0, 1, 1}), &scene->CreateObject("Rename", &row)};
    r.rename->AddComponent<engine::Button>().onClick.Wire([] { game::LeaderboardItem::ShowNamePrompt(); });
    item.rankText = r.rank;
    item.nameText = r.name;
    item.scoreText = r.score;
    item.changeNameButton = r.rename;
    item.playerColor = kPlayerColor;
    p.rows.push_back(r);
  }
  p.board = &p.root->AddComponent<game::Leaderboard>();
  p.board->_leaderboardId = def.board;
  p.board->_loadingPanel = p.loading;
  p.board->_leaderboardPanel = p.loaded;
  // The panel shares the fixture's asset, so a test sets the stored best through endlessBest.
  p.board->_highscoreVariable = endlessBest;
  // Slots follow the order of rows, so an index from PlayerRow or Lines names the same row in
  // both.
  for (const Panel::Row& r : p.rows) p.board->_slots.emplace_back(r.item);
  batch.reset();
  return p;
}

Prompt OnlineTest::MakePrompt() {
  Prompt p;
  std::optional<engine::CreationBatch> batch(std::in_place, E());
  p.object = &scene->CreateObject("Name prompt");
  // Set inactive before the components are added, so the prompt first comes alive when something
  // shows it.
  p.object->SetActive(false);
  p.field = &scene->CreateObject("Name", p.object).AddComponent<engine::InputField>();
  p.submit = &scene->CreateObject("Submit", p.object).AddComponent<engine::Button>();
  p.cancel = &scene->CreateObject("Cancel", p.object).AddComponent<engine::Button>();
  p.prompt = &p.object->AddComponent<game::NamePrompt>();
  p.prompt->log = true;
  // The handlers hold Refs and not raw pointers, and test them before use, since the buttons may
  // fire when the target is gone.
  engine::Ref<game::NamePrompt> prompt = p.prompt;
  engine::Ref<engine::GameObject> object = p.object;
  p.field->onValueChanged.Wire([prompt](std::string) {
    if (prompt) prompt->OnEditText();
  });
  p.submit->onClick.Wire(prompt, &game::NamePrompt::SubmitClicked);
  p.cancel->onClick.Wire(prompt, &game::NamePrompt::CancelClicked);
  p.cancel->onClick.Wire([object] {
    if (object) object->SetActive(false);
  });
  batch.reset();
  return p;
}

game::SceneControllerInfinite& OnlineTest::Endless(game::Leaderboard* board) {
  std::optional<engine::CreationBatch> batch(std::in_place, E());
  auto& c = scene->CreateObject("Controller").AddComponent<game::SceneControllerInfinite>();
  c.Level = endless;
  c.currentScore = score;
  c.CurrentHighScore = endlessBest;
  c.isDeadVariable = isDead;
  // The controller gets the fixture's own loader, so a rename cooldown written during play shows
  // in loader.CanChangeName.
  c.gameLoader = loader;
  c.leaderboard = board;
  batch.reset();
  return c;
}

// Take the count from Updates before triggering the reload: with 3 passed in, this returns at the
// fourth update. A count taken too late would include the awaited update and wait for another.
bool OnlineTest::AwaitUpdate(int before) {
  return RunUntil([&] { return Updates() > before; });
}

}  // namespace onlinetest
