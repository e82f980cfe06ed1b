#include "content/scenes/BotRun.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/CharacterParts.h"
#include "content/scenes/LevelPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Notification.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardItem.h"
#include "game/online/NameChanged.h"
#include "game/online/NamePrompt.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/scoring/SceneControllerInfinite.h"

namespace content {
namespace {

using Manager = game::SimpleLeaderboardManager;
using WallClock = std::chrono::steady_clock;

// Rounded for a table: the bot's numbers are measurements, not exact values.
double Rounded(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(static_cast<double>(value) * scale) / scale;
}

// The endless run around the FlightBot: holds it until the sign-in is settled, renames through
// the prompt, lets it play, then waits for the leaderboard to settle before it reports.
class BotSession : public engine::Component {
 public:
  BotDef def;
  engine::Ref<game::FlightBot> bot;

  void OnCreate() override {
    // The services' client goes before the scenes when the process ends, so this handler holds
    // only a flag of its own and stays subscribed, as the sign-in manager's do.
    GameServicesFailed() = false;
    engine::GameServices::Instance().SignInFailed().Add([](const engine::ServicesError&) { GameServicesFailed() = true; });
    since_ = WallClock::now();
  }

  void OnFrame() override {
    // A --dt run races through frames; while it only waits for an answer it leaves the processor
    // to the services' worker (and to a server on the same machine).
    if (step_ == Step::SignIn || step_ == Step::Renaming || step_ == Step::Settling)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    switch (step_) {
      case Step::SignIn: return SignIn();
      case Step::Rename: return Rename();
      case Step::Typing: return Type();
      case Step::Renaming:
        if (renamed_) return Play();
        if (Impatient()) {
          engine::Log::Warning("The bot plays on: no answer to its rename in " + Seconds() + " s");
          Play();
        }
        return;
      case Step::Settling: return Settle();
      case Step::Playing:
      case Step::Done: return;
    }
  }

  // The FlightBot's report: a level's run is over; the endless mode waits for the board.
  void Finished(const game::FlightBotResult& r) {
    report_.run = r;
    report_.endless = true;
    board_ = Board();
    if (!Manager::isLoggedIn || !board_) return Report();
    step_ = Step::Settling;
    since_ = WallClock::now();
  }

 private:
  enum class Step { SignIn, Rename, Typing, Renaming, Playing, Settling, Done };

  static bool& GameServicesFailed() {
    static bool failed = false;
    return failed;
  }

  bool Impatient() const {
    return std::chrono::duration<double>(WallClock::now() - since_).count() > def.patience;
  }
  std::string Seconds() const { return std::to_string(static_cast<long long>(std::lround(def.patience))); }
  std::string KeepsName() const { return def.playerName.empty() ? "" : "; it keeps the player's name"; }

  // Waits for the scene, then for the sign-in to succeed or fail.
  void SignIn() {
    if (!game::SceneControllerInfinite::Instance) return;  // the scene is not built yet
    if (Manager::isLoggedIn) {
      if (def.playerName.empty()) return Play();
      step_ = Step::Rename;
      since_ = WallClock::now();
      return Rename();
    }
    std::string why;
    if (!Manager::Instance()) why = "the game services are not started";
    else if (GameServicesFailed()) why = "the sign-in failed";
    else if (Impatient()) why = "no answer to the sign-in in " + Seconds() + " s";
    if (why.empty()) return;
    engine::Log::Warning("The bot plays offline: " + why + KeepsName());
    Play();
  }

  // The rename the player's own row offers: refused while the cooldown runs (unless the name is
  // already the player's), else through the name prompt.
  void Rename() {
    game::SceneControllerInfinite* controller = game::SceneControllerInfinite::Instance.get();
    const std::string current = Manager::TrimName(Manager::playerName);
    if (controller && !controller->CanChangeName()) {
      if (current == def.playerName) return Play();
      if (current.empty() && !Impatient()) return;  // the name may not be fetched yet
      const game::GameLoaderSO* loader = controller->gameLoader.get();
      step_ = Step::Done;
      if (def.onRefused)
        def.onRefused("'" + def.playerName + "' is refused: the player renamed less than 90 days ago" +
                      (loader ? " and may rename again after " + loader->Record().NameChanged.ToString() : ""));
      return;
    }
    Manager* manager = Manager::Instance();
    engine::GameObject* prompt = manager ? manager->namePrompt.get() : nullptr;
    if (!prompt || !prompt->GetComponent<game::NamePrompt>()) {
      engine::Log::Warning("The bot plays on without its name: there is no name prompt");
      return Play();
    }
    renamedSub_ = engine::Subscription<>(game::nameChangedNotification, [this] { renamed_ = true; });
    game::LeaderboardItem::ShowNamePrompt();  // what the row's rename button does
    step_ = Step::Typing;
  }

  // A frame after the prompt opened (it fills its field on start): the name, then OK.
  void Type() {
    Manager* manager = Manager::Instance();
    engine::GameObject* object = manager ? manager->namePrompt.get() : nullptr;
    game::NamePrompt* prompt = object ? object->GetComponent<game::NamePrompt>() : nullptr;
    if (!prompt || !object->ActiveInHierarchy()) return Play();
    engine::InputField* field = prompt->inputField.get();
    engine::Button* ok = prompt->submitButton.get();
    if (field) field->SetText(def.playerName);
    prompt->OnEditText();
    if (!field || !ok || !ok->interactable || field->Text() != def.playerName) {
      engine::Log::Error("The name prompt does not take '" + def.playerName + "'; the bot plays under the name it has");
      object->SetActive(false);
      return Play();
    }
    step_ = Step::Renaming;
    since_ = WallClock::now();
    ok->onClick.Invoke();
  }

  void Play() {
    renamedSub_.Reset();
    step_ = Step::Playing;
    if (game::FlightBot* b = bot.get()) b->SetEnabled(true);
  }

  game::Leaderboard* Board() const {
    game::SceneControllerInfinite* controller = game::SceneControllerInfinite::Instance.get();
    return controller ? dynamic_cast<game::Leaderboard*>(controller->leaderboard.get()) : nullptr;
  }

  // Until the hand-in and its reload are over; then one reload more, as showing the panel again
  // does, so that the page reported was fetched after the best was in.
  void Settle() {
    game::Leaderboard* board = board_.get();
    if (!board) return Report();
    if (board->Busy()) {
      if (!Impatient()) return;
      engine::Log::Warning("The bot stops waiting for the online leaderboard: no answer in " + Seconds() +
                           " s; the best stays saved on this device");
      return Report();
    }
    if (!reloaded_) {
      reloaded_ = true;
      since_ = WallClock::now();
      board->UpdateLeaderboard();
      return;
    }
    report_.leaderboard = Page(*board);
    Report();
  }

  static std::optional<std::vector<BotBoardRow>> Page(const game::Leaderboard& board) {
    if (!board._leaderboardData) return std::nullopt;
    std::vector<BotBoardRow> rows;
    const auto& entries = *board._leaderboardData;
    for (std::size_t i = 0; i < entries.size() && i < board._slots.size(); ++i) {
      const game::LeaderboardItem* slot = board._slots[i].get();
      const engine::TextLabel* name = slot ? slot->nameText.get() : nullptr;
      rows.push_back({.rank = entries[i].rank + 1,
                      .name = name ? name->Text() : Manager::TrimName(entries[i].playerName),
                      .score = entries[i].score,
                      .player = entries[i].playerId == Manager::playerId});
    }
    return rows;
  }

  void Report() {
    step_ = Step::Done;
    if (def.onFinished) def.onFinished(report_);
  }

  Step step_ = Step::SignIn;
  WallClock::time_point since_;
  bool renamed_ = false;
  bool reloaded_ = false;
  engine::Subscription<> renamedSub_;
  engine::Ref<game::Leaderboard> board_;
  BotReport report_;
};

}  // namespace

bool BotCanPlay(const std::string& name) { return name == POINTS_LEVEL_SCENE || LevelDefNamed(name) != nullptr; }

std::string BotNameProblem(engine::Scene& scratch, const std::string& name) {
  engine::GameObject& probe = scratch.CreateObject("BotNameCheck");
  auto& prompt = probe.AddComponent<game::NamePrompt>();  // loads the forbidden words
  const bool valid = prompt.IsNameValid(name);
  const std::string rule = std::to_string(prompt.minCharacters) + " to " + std::to_string(prompt.maxCharacters);
  probe.SetActive(false);
  engine::Destroy(probe);
  if (valid) return {};
  return "'" + name + "' is not a name the game takes: " + rule +
         " ASCII letters, digits or the signs between Z and a, and no forbidden word";
}

bool StartBot(engine::SceneManager& scenes, BotDef def) {
  if (!BotCanPlay(def.scene) || !scenes.IsRegistered(def.scene)) return false;
  Catalogue& assets = Assets();
  engine::GameObject& object = scenes.PersistentScene().CreateObject("FlightBot");
  auto& bot = object.AddComponent<game::FlightBot>();
  bot.scene = def.scene;
  bot.characterName = parts::ROOT;
  bot.bodyName = parts::TORSO;
  bot.score = assets.currentScore;
  bot.isDead = assets.isDead;
  bot.controls = assets.controlSettings;
  bot.levelScores = def.scene != POINTS_LEVEL_SCENE;
  // The endless ledge is short and low: a standing jump's flight ends before the points start.
  if (!bot.levelScores) bot.runUp = 0.5f;
  const std::string scene = def.scene;
  if (bot.levelScores) {
    bot.onFinished = [finished = std::move(def.onFinished)](const game::FlightBotResult& r) {
      if (finished) finished(BotReport{.run = r});
    };
  } else {
    bot.SetEnabled(false);  // the session lets it jump once the sign-in is settled
    auto& session = object.AddComponent<BotSession>();
    session.def = std::move(def);
    session.bot = bot;
    bot.onFinished = [s = engine::Ref<BotSession>(session)](const game::FlightBotResult& r) {
      if (BotSession* live = s.get()) live->Finished(r);
    };
  }
  // A level's scene on its own fades into 2Gameplay with the level, as the menu's button does.
  scenes.LoadScene(scene);
  return true;
}

std::string BotResultJson(const BotReport& report) {
  const game::FlightBotResult& r = report.run;
  nlohmann::ordered_json j;
  j["scene"] = r.scene;
  j["score"] = Rounded(r.score, r.stars < 0 ? 0 : 3);
  j["stars"] = r.stars < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.stars);
  j["distance"] = Rounded(r.distance, 1);
  j["time"] = Rounded(r.time, 2);
  j["cause"] = r.cause;
  if (report.endless) {
    nlohmann::ordered_json page = nullptr;
    if (report.leaderboard) {
      page = nlohmann::ordered_json::array();
      for (const BotBoardRow& row : *report.leaderboard) {
        nlohmann::ordered_json entry;
        entry["rank"] = row.rank;
        entry["name"] = row.name;
        // The game hands in whole points: shown as such, as the rows show them.
        if (std::abs(row.score) < 1e15 && row.score == std::floor(row.score))
          entry["score"] = static_cast<long long>(row.score);
        else
          entry["score"] = row.score;
        entry["player"] = row.player;
        page.push_back(std::move(entry));
      }
    }
    j["leaderboard"] = std::move(page);
  }
  return j.dump();
}

}  // namespace content
