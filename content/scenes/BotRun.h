#pragma once
// The bot's run: `ragwing --bot --scene NAME` plays a level (entered through 2Gameplay, as the
// menu enters it) or the endless mode with the FlightBot and prints how it went as one line of
// JSON. Tests start it the same way.
#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/player/FlightBot.h"

namespace content {

/// Whether the bot can play the scene called `name`: a level's scene or "4PointsLevel".
bool BotCanPlay(const std::string& name);

/// Puts the bot in the scene kept across loads and loads `name`; `finished` is called once with
/// the result. False (and nothing started) when the bot cannot play that scene.
bool StartBot(engine::SceneManager& scenes, const std::string& name,
              std::function<void(const game::FlightBotResult&)> finished);

/// The result as one line of JSON: {"scene", "score", "stars" (null in the endless mode),
/// "distance", "time", "cause"}.
std::string BotResultJson(const game::FlightBotResult& result);

}  // namespace content
