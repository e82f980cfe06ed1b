#include "content/scenes/BotRun.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/character/CharacterParts.h"
#include "content/scenes/LevelPlay.h"

namespace content {
namespace {

// Rounded for a table: the bot's numbers are measurements, not exact values.
double Rounded(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(static_cast<double>(value) * scale) / scale;
}

}  // namespace

bool BotCanPlay(const std::string& name) { return name == POINTS_LEVEL_SCENE || LevelDefNamed(name) != nullptr; }

bool StartBot(engine::SceneManager& scenes, const std::string& name,
              std::function<void(const game::FlightBotResult&)> finished) {
  if (!BotCanPlay(name) || !scenes.IsRegistered(name)) return false;
  Catalogue& assets = Assets();
  auto& bot = scenes.PersistentScene().CreateObject("FlightBot").AddComponent<game::FlightBot>();
  bot.scene = name;
  bot.characterName = parts::ROOT;
  bot.bodyName = parts::TORSO;
  bot.score = assets.currentScore;
  bot.isDead = assets.isDead;
  bot.controls = assets.controlSettings;
  bot.levelScores = name != POINTS_LEVEL_SCENE;
  bot.onFinished = std::move(finished);
  // A level's scene on its own fades into 2Gameplay with the level, as the menu's button does.
  scenes.LoadScene(name);
  return true;
}

std::string BotResultJson(const game::FlightBotResult& r) {
  nlohmann::ordered_json j;
  j["scene"] = r.scene;
  j["score"] = Rounded(r.score, r.stars < 0 ? 0 : 3);
  j["stars"] = r.stars < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.stars);
  j["distance"] = Rounded(r.distance, 1);
  j["time"] = Rounded(r.time, 2);
  j["cause"] = r.cause;
  return j.dump();
}

}  // namespace content
