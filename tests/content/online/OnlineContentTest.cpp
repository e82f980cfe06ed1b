/*
 * Drives the game's scenes by object name and simulated input, and reads results back from the
 * labels on screen and from the log. Input is queued or set first and takes effect in the frames
 * run after it, so each helper that presses something also runs those frames. Waits for answers
 * from outside go through one polling loop that mixes engine frames with real time. Language, menu
 * navigation and the URL opener are static state shared between tests, so the constructor sets
 * them afresh.
 */
#include "tests/content/online/OnlineContentTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "content/Scenes.h"
#include "content/ui/Palette.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SaveSystem.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardItem.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/scenes/LoadTutorial.h"
#include "game/ui/MenuNavigation.h"

namespace onlinecontent {
namespace {

using engine::Input;

// Takes the first active board in scene order. The persistent scene is not searched.
game::Leaderboard* ShownBoard(engine::Engine& e) {
  for (const auto& scene : e.Scenes().LoadedScenes())
    for (const auto& o : scene->Objects())
      if (auto* board = o->GetComponent<game::Leaderboard>(); board && o->ActiveInHierarchy()) return board;
  return nullptr;
}

}  // namespace

OnlineContentTest::OnlineContentTest() {
  engine::Screen::SetSize(1920, 1080);
  game::MenuNavigation::Reset();
  game::LocalisationSystem::language = game::LocalisationSystem::Language::English;
  // An opener that does nothing keeps a tapped link from leaving the test.
  engine::Application::SetUrlOpener([](const std::string&) {});
  content::RegisterScenes(E().Scenes());
}

OnlineContentTest::~OnlineContentTest() { game::LocalisationSystem::Reset(); }

void OnlineContentTest::Open(const char* scene) {
  // Must be stored before the scene loads, so that the scene already finds the tutorial marked as
  // shown.
  engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);
  E().Scenes().LoadScene(scene);
  Frames(FADE, DT);
}

engine::GameObject* OnlineContentTest::Lookup(const std::string& name) {
  auto search = [&](const engine::Scene& scene) -> engine::GameObject* {
    for (const auto& o : scene.Objects())
      if (o->Name() == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
  };
  // Loaded scenes go first, so a persistent object is found only when no loaded scene has an
  // active one of the same name.
  for (const auto& scene : E().Scenes().LoadedScenes())
    if (engine::GameObject* o = search(*scene)) return o;
  return search(E().Scenes().PersistentScene());
}

engine::GameObject& OnlineContentTest::Find(const std::string& name) {
  if (engine::GameObject* o = Lookup(name)) return *o;
  ADD_FAILURE() << "no active object " << name;
  // A reference cannot be empty, so after recording the failure the throw ends the test body.
  throw std::runtime_error("no active object " + name);
}

bool OnlineContentTest::Shown(const std::string& name) { return Lookup(name) != nullptr; }

void OnlineContentTest::Tap(engine::GameObject& object) {
  Frames(1, DT);  // laid out, as anything is by the time a player sees it
  const engine::RectTransform* rect = engine::RectTransform::Of(object);
  // The centre is in the object's own space and has to be converted to screen coordinates. Down
  // and up use the same point, even if the object moves in between.
  const engine::Vec2 at = rect->LocalToScreen().Apply(rect->Rect().Center());
  Input::PushPointer({engine::PointerPhase::Down, 1, at});
  Frames(1, DT);
  Input::PushPointer({engine::PointerPhase::Up, 1, at});
  Frames(1, DT);
}

void OnlineContentTest::Key(engine::Key key) {
  Input::SetKey(key, true);
  // The button goes in together with the raw key, so both reach the same frame.
  if (key == engine::Key::Enter) Input::PressButton("Submit");
  if (key == engine::Key::Escape) Input::PressButton("Cancel");
  Frames(1, DT);
  Input::SetKey(key, false);
  Frames(1, DT);
}

void OnlineContentTest::Pad(const std::string& button) {
  Input::PressButton(button);
  Frames(1, DT);
  Frames(1, DT);
}

void OnlineContentTest::Type(const std::string& text) {
  Input::PushText(text);
  Frames(1, DT);
}

bool OnlineContentTest::RunUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before any frame runs, so one that already holds costs nothing. Engine
  // time moves 1/60 s a pass whatever the clock says, while the deadline counts real seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frames(1, DT);
    // Gives a server or other thread real time to answer; without it the loop would spin through
    // frames at full speed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void OnlineContentTest::SaveRecord(game::PlayerData record) {
  const std::string v = engine::Application::Version();
  // Stamping all three with the running version marks the resets as done, so loading keeps the
  // record's values.
  record.resetPlayerDataDoneOnVersion = record.resetShopsDoneOnVersion = record.resetNameCooldownOnVersion = v;
  game::SaveSystem::SavePlayerData(record);
}

bool OnlineContentTest::AwaitSignIn() {
  return RunUntil([&] {
    // The expected message is rebuilt from the current name on every pass, as the name may change
    // while waiting.
    return game::SimpleLeaderboardManager::isLoggedIn &&
           log.Contains(engine::LogLevel::Info, "Player Name fetched: " + game::SimpleLeaderboardManager::playerName);
  });
}

std::vector<std::string> OnlineContentTest::BoardLines() {
  std::vector<std::string> out;
  if (game::Leaderboard* board = ShownBoard(E()))
    for (const auto& slot : board->_slots)
      out.push_back(slot->rankText->Text() + " " + slot->nameText->Text() + " " + slot->scoreText->Text());
  return out;
}

int OnlineContentTest::PlayerRow() {
  game::Leaderboard* board = ShownBoard(E());
  if (!board) return -1;
  // The index counts from 0, so the player ranked "#2" on the first page gives 1.
  for (std::size_t i = 0; i < board->_slots.size(); ++i)
    if (board->_slots[i]->rankText->color == content::palette::ACCENT) return static_cast<int>(i);
  return -1;
}

bool OnlineContentTest::AwaitUpdate(int before) {
  // Take the count before the action that triggers the update. Taken afterwards, it may already
  // include that update, and the wait would run to its 30 second limit.
  return RunUntil([&] { return Updates() > before; });
}

int OnlineContentTest::Updates() const { return log.Count(engine::LogLevel::Info, "Updated Leaderboard"); }

}  // namespace onlinecontent
