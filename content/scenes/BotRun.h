#pragma once
// The bot's run: `ragwing --bot --scene NAME` plays a level (entered through 2Gameplay, as the
// menu enters it) or the endless mode with the FlightBot and prints how it went as one line of
// JSON. Tests start it the same way.
//
// In the endless mode the run is a player's from sign-in to the leaderboard: the bot waits for the
// sign-in before it jumps, takes its name (if given) through the name prompt as a player would,
// and once the run is over it waits until the best has been handed in and the end panel's
// leaderboard has reloaded; the page the panel then shows goes into the report.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/player/FlightBot.h"

namespace content {

/// One row of the leaderboard page the end panel shows.
struct BotBoardRow {
  int rank = 0;       ///< the place shown, 1 for the first
  std::string name{};  ///< as shown: without the service's suffix, "unnamed" for none
  double score = 0;   ///< points
  bool player = false;  ///< the bot's own row
};

/// How a bot's run went.
struct BotReport {
  game::FlightBotResult run{};
  /// The endless mode: the report carries the leaderboard (or null).
  bool endless = false;
  /// The page the end panel showed after the run's best was handed in; none when offline, when
  /// the page could not be had, or when the services stopped answering.
  std::optional<std::vector<BotBoardRow>> leaderboard{};
};

struct BotDef {
  /// The scene to play: a level's or "4PointsLevel".
  std::string scene{};
  /// The endless mode only: the name to play under, given through the name prompt once signed in
  /// (checked before with BotNameProblem); empty keeps the player's.
  std::string playerName{};
  /// Real seconds without an answer from the services after which the bot stops waiting for
  /// them: it plays offline, or reports no leaderboard. Measured on the wall clock, so a --dt run
  /// that races through frames waits as long as a real one.
  double patience = 15;
  /// Called once with the report when the run is over.
  std::function<void(const BotReport&)> onFinished{};
  /// Called instead of playing when the game refuses the name now (a rename within the cooldown);
  /// the text says why. Nothing has been sent for the name.
  std::function<void(const std::string&)> onRefused{};
};

/// Whether the bot can play the scene called `name`: a level's scene or "4PointsLevel".
bool BotCanPlay(const std::string& name);

/// Why the name prompt would refuse `name` (length, characters, forbidden words), or "" when it
/// takes it. Asks a prompt made for the purpose in `scratch`, so nothing is sent.
std::string BotNameProblem(engine::Scene& scratch, const std::string& name);

/// Puts the bot in the scene kept across loads and loads `def.scene`; `def.onFinished` is called
/// once with the report. False (and nothing started) when the bot cannot play that scene.
bool StartBot(engine::SceneManager& scenes, BotDef def);

/// The report as one line of JSON: {"scene", "score", "stars" (null in the endless mode),
/// "distance", "time", "cause"}, and in the endless mode "leaderboard": the page's rows as
/// {"rank", "name", "score", "player"}, or null.
std::string BotResultJson(const BotReport& report);

}  // namespace content
