#pragma once
// The ragwing command line: every option with its range, checked before anything starts, so a bad
// value is one line naming the option and exit status 2, never a surprise later.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// Exit status of a usage error (an unknown option, a value out of its range, a missing file).
inline constexpr int USAGE_ERROR = 2;
/// The most frames one run may ask for (six months at 60 frames a second).
inline constexpr long long MAX_FRAMES = 1'000'000'000;

/// The checked options of one run.
struct Options {
  std::filesystem::path dataDir;  ///< empty: the platform's data folder
  std::string lang;               ///< a language code, or empty for the system's
  std::string scene;              ///< empty: the first scene (checked once the scenes are registered)
  std::filesystem::path assets;   ///< a folder holding resources/, or empty for the default
  std::filesystem::path inputScript, screenshot, font;
  /// The game services to use and keep: a normalised server URL, or "" for local; none keeps the
  /// saved choice.
  std::optional<std::string> services;
  /// Steps of the simulated advert network to fail ("initialize,load,show"), checked.
  std::string adsFail;
  int windowWidth = 1280, windowHeight = 720;
  /// --vsync: wait for the screen's refresh (true) or not; none keeps the saved choice.
  std::optional<bool> vsync;
  bool headless = false, fullscreen = false, debugDraw = false;
  bool listScenes = false;  ///< print the scene list and exit
  bool checkLevels = false;  ///< check every level file and exit
  bool bot = false;          ///< the bot plays the scene and prints its run
  /// The name the bot plays under in the endless mode ("" keeps the player's); only with --bot
  /// and an online --services, and checked against the name rules once the assets are known.
  std::string botName;
  bool report = false;       ///< print the session's runs as one line of JSON at exit
  bool autopilot = false;    ///< the feedback steerer flies
  long long frames = -1;  ///< -1: until the game quits
  double dt = 0;          ///< 0: real time
  std::optional<std::uint64_t> seed;
};

/// What the command line gave: options to run with, or the exit status to end with at once (0
/// after --help or --version, USAGE_ERROR after printing "ragwing: <option>: <what is wrong>").
struct ParsedOptions {
  std::optional<Options> options;
  int exitStatus = 0;
};

/// Parses and checks the command line.
ParsedOptions ParseOptions(int argc, char** argv);

/// Prints "ragwing: <text>" and the way to the help to stderr; returns USAGE_ERROR.
int UsageError(const std::string& text);

}  // namespace app
