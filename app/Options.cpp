/*
 * Turns the command line into checked Options, or into the exit status to end with. Switches are
 * bound straight to Options, while options with a value land as raw text in Texts. ParseOptions
 * first scans argv for switches given a value, then lets CLI11 parse, then calls Check, which
 * converts the text of each option that was given and stops at the first problem. Options left out
 * keep their defaults from the struct. Check must run after parsing, since it asks CLI11 what was
 * given and reads switches already stored.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/input/InputScript.h"
#include "engine/services/ServicesError.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/ServicesSettings.h"

namespace app {
namespace {

// These limits and the two below are also spelled out as digits in Check's messages and in the
// help texts, so a change here must be made there too.
constexpr int MIN_WIDTH = 160, MIN_HEIGHT = 120, MAX_SIDE = 16384;
constexpr double MIN_DT = 0.0001, MAX_DT = 1.0;

// The text as it came, quoted, so that blanks and empty values show.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Accepts digits only: a sign, a blank or a decimal point gives none, as does a value above `max`.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t max) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits. Leading zeros count towards the
  // length, so 21 characters are refused whatever their value.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Twenty digits can still overflow: 99999999999999999999 passes the length test, and from_chars
  // reports it through `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Fixed notation only: "0.016" is read, but "1e-3" stops at the "e" and is refused for its unread
// rest. A negative number passes, so the caller must check the range.
std::optional<double> Decimal(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // from_chars also reads "inf" and "nan". A NaN must be stopped here, because it compares false
  // with both limits and would slip through the caller's range test.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Compares with ASCII ranges, so the result doesn't depend on the locale. `digits` admits 0 to 9
// as well as letters.
bool Letters(std::string_view s, std::size_t least, std::size_t most, bool digits) {
  if (s.size() < least || s.size() > most) return false;
  for (char c : s) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(digits && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// A language code as the system spells one: "es", "pt_BR", "ca-ES", "es_ES.UTF-8", "sr@latin".
bool LanguageCode(std::string_view code) {
  // The parts are cut off the front in a fixed order: language, region, charset, modifier. For
  // "es_ES.UTF-8", `end` is 2, the region is "ES", the charset is "UTF-8" and nothing is left
  // over.
  std::size_t end = code.find_first_of("_-.@");
  if (!Letters(code.substr(0, end), 2, 3, false)) return false;
  if (end == std::string_view::npos) return true;
  std::string_view rest = code.substr(end);
  if (rest[0] == '_' || rest[0] == '-') {
    // Looks only for the start of a later part, so a second "-" or "_" stays in the region and
    // fails the letter test: "zh-Hans-CN" is refused.
    std::size_t next = rest.find_first_of(".@");
    // The count is `next - 1` because the separator at index 0 is skipped; npos is passed on
    // unchanged to mean "to the end".
    if (!Letters(rest.substr(1, next == std::string_view::npos ? next : next - 1), 2, 8, true)) return false;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  }
  if (!rest.empty() && rest[0] == '.') {
    std::size_t next = rest.find('@');
    std::string_view charset = rest.substr(1, next == std::string_view::npos ? next : next - 1);
    if (charset.empty() || charset.size() > 16 ||
        charset.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
            std::string_view::npos)
      return false;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  }
  if (!rest.empty() && (rest[0] != '@' || !Letters(rest.substr(1), 1, 16, true))) return false;
  return true;
}

// What keeps `path` from being an existing thing of the kind wanted, or empty.
std::string MissingOr(const std::filesystem::path& path, bool wantFolder) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // Tested before `ec`, because status() may set an error code for a missing path too, and the
  // plainer message should win.
  if (status.type() == std::filesystem::file_type::not_found) return Quoted(path.string()) + " does not exist";
  if (ec) return Quoted(path.string()) + " cannot be looked at (" + ec.message() + ")";
  if (wantFolder && status.type() != std::filesystem::file_type::directory)
    return Quoted(path.string()) + " is not a folder";
  // status() follows symbolic links, so a link to a regular file is accepted, while a pipe or a
  // device is not.
  if (!wantFolder && status.type() != std::filesystem::file_type::regular)
    return Quoted(path.string()) + (status.type() == std::filesystem::file_type::directory ? " is a folder, not a file"
                                                                                           : " is not a regular file");
  return {};
}

// Raw text as CLI11 stores it. An empty member may mean "not given" or "given as empty", so Check
// asks for the option's count instead of testing the text.
struct Texts {
  std::string dataDir, lang, frames, dt, scene, seed, window, vsync, assets, inputScript, screenshot, font, services,
      adsFail, botName;
};

// Checks every value; returns the first problem as "<option>: <what is wrong>", or empty.
std::string Check(const Texts& t, CLI::App& cli, Options& o) {
  auto given = [&cli](const char* name) { return cli.count(name) > 0; };
  if (given("--data-dir")) {
    if (t.dataDir.empty()) return "--data-dir: the folder's name is empty";
    o.dataDir = t.dataDir;
  }
  if (given("--lang")) {
    if (!LanguageCode(t.lang))
      return "--lang: " + Quoted(t.lang) + " is not a language code (two or three letters, e.g. es, ca or pt_BR)";
    o.lang = t.lang;
  }
  if (given("--frames")) {
    // A sign is refused, so the default of -1, which means "until the game quits", can only be had
    // by leaving the option out.
    auto n = WholeNumber(t.frames, MAX_FRAMES);
    if (!n) return "--frames: " + Quoted(t.frames) + " is not a whole number from 0 to " + std::to_string(MAX_FRAMES);
    o.frames = static_cast<long long>(*n);
  }
  if (given("--dt")) {
    auto dt = Decimal(t.dt);
    // Both limits are allowed. The lower one also keeps out 0, which Options reserves for real
    // time.
    if (!dt || *dt < MIN_DT || *dt > MAX_DT)
      return "--dt: " + Quoted(t.dt) + " is not a number of seconds from 0.0001 to 1";
    o.dt = *dt;
  }
  if (given("--scene")) {
    if (t.scene.empty()) return "--scene: the scene's name is empty";
    o.scene = t.scene;
  }
  if (given("--seed")) {
    o.seed = WholeNumber(t.seed, std::numeric_limits<std::uint64_t>::max());
    if (!o.seed) return "--seed: " + Quoted(t.seed) + " is not a whole number from 0 to 18446744073709551615";
  }
  if (given("--window")) {
    // "1280x720" splits at index 4 into "1280" and "720". With no "x" the height is none, and in
    // "1280x720x2" the height text "720x2" is not a number; both are refused.
    std::size_t x = t.window.find_first_of("xX");
    auto w = WholeNumber(std::string_view(t.window).substr(0, x), MAX_SIDE);
    auto h = x == std::string::npos ? std::nullopt : WholeNumber(std::string_view(t.window).substr(x + 1), MAX_SIDE);
    // WholeNumber has already enforced the upper limit, so only the lower ones remain, and the
    // casts to int below cannot overflow.
    if (!w || !h || *w < MIN_WIDTH || *h < MIN_HEIGHT)
      return "--window: " + Quoted(t.window) + " is not a size WxH from 160x120 to 16384x16384, e.g. 1280x720";
    o.windowWidth = static_cast<int>(*w);
    o.windowHeight = static_cast<int>(*h);
  }
  if (given("--vsync")) {
    if (t.vsync != "on" && t.vsync != "off") return "--vsync: " + Quoted(t.vsync) + " is neither on nor off";
    o.vsync = t.vsync == "on";
  }
  if (given("--assets")) {
    if (auto problem = MissingOr(t.assets, true); !problem.empty()) return "--assets: " + problem;
    if (!std::filesystem::is_directory(std::filesystem::path(t.assets) / "resources"))
      return "--assets: " + Quoted(t.assets) +
             " holds no resources/ folder (the shipped assets are the source tree's assets/)";
    o.assets = t.assets;
  }
  if (given("--input-script")) {
    // Only the file's presence is tested here; main loads the script and reports a bad line.
    if (auto problem = MissingOr(t.inputScript, false); !problem.empty()) return "--input-script: " + problem;
    o.inputScript = t.inputScript;
  }
  if (given("--screenshot")) {
    std::filesystem::path shot = t.screenshot;
    std::string ext = shot.extension().string();
    // Lower-cases a copy, so "shot.PNG" is accepted and the path keeps its spelling. The cast to
    // unsigned char is needed because tolower is undefined for negative char values other than
    // EOF.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png") return "--screenshot: " + Quoted(t.screenshot) + " does not name a .png file";
    // A bare file name has an empty parent path, which would be reported as missing; "." stands
    // for the current folder instead.
    std::filesystem::path folder = shot.parent_path().empty() ? std::filesystem::path(".") : shot.parent_path();
    if (auto problem = MissingOr(folder, true); !problem.empty()) return "--screenshot: the folder " + problem;
    if (std::filesystem::is_directory(shot)) return "--screenshot: " + Quoted(t.screenshot) + " is a folder";
    o.screenshot = shot;
  }
  if (given("--font")) {
    if (auto problem = MissingOr(t.font, false); !problem.empty()) return "--font: " + problem;
    o.font = t.font;
  }
  if (given("--services")) {
    try {
      // An empty result means the local services, which the --bot-name check below relies on.
      o.services = engine::ServicesSettings::NormalizeUrl(t.services);
    } catch (const engine::ServicesError& e) {
      return std::string("--services: ") + e.what();
    }
  }
  if (given("--ads-fail")) {
    // A throwaway definition, used only to validate the steps. The text itself is kept, and main
    // applies it again to the definition it configures.
    engine::AdNetworkDef adverts;
    if (std::string error; !adverts.SetFailures(t.adsFail, &error)) return "--ads-fail: " + error;
    o.adsFail = t.adsFail;
  }
  if (given("--bot-name")) {
    if (!o.bot) return "--bot-name: names the bot's player, so it needs --bot";
    if (t.botName.empty()) return "--bot-name: the name is empty";
    // Must stay after the --services block, which fills `o.services`. A server saved by an earlier
    // run doesn't count here: the option has to be given in this run.
    if (!o.services || o.services->empty())
      return "--bot-name: the name goes to a server, so it needs an online --services http(s)://host:port";
    o.botName = t.botName;
  }
  return {};
}

}  // namespace

int UsageError(const std::string& text) {
  std::fprintf(stderr, "ragwing: %s\nRun 'ragwing --help' for the options and their ranges.\n", text.c_str());
  return USAGE_ERROR;
}

ParsedOptions ParseOptions(int argc, char** argv) {
  Options o;
  Texts t;
  // CLI11 keeps references to the members of `o` and `t`, so both are declared first and must stay
  // in place until parsing is done.
  CLI::App cli{"Ragwing: a winged ragdoll glides over hand-made levels and endless ground."};
  cli.set_version_flag("--version", engine::Application::Version());
  cli.get_formatter()->column_width(24);
  // Every value is taken as text and checked below, so that each error names its option and range.
  cli.add_option("--data-dir", t.dataDir,
                 "Folder for the save file, preferences and log (default: ~/.local/share/ragwing)")
      ->type_name("DIR");
  cli.add_option("--lang", t.lang, "Language code to report as the system's: es, ca, eu give Spanish, others English")
      ->type_name("CODE");
  cli.add_flag("--headless", o.headless, "Run without a window or audio device");
  cli.add_option("--frames", t.frames, "Stop after N frames, 0 to 1000000000 (default: until quit)")->type_name("N");
  cli.add_option("--dt", t.dt, "Fixed frame time, 0.0001 to 1 seconds (default: real time)")->type_name("SECONDS");
  cli.add_option("--scene", t.scene, "Start in this registered scene")->type_name("NAME");
  cli.add_option("--seed", t.seed, "Seed of the random generator, 0 to 18446744073709551615")->type_name("N");
  cli.add_option("--window", t.window, "Window size, 160x120 to 16384x16384 (default: 1280x720)")->type_name("WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_option("--vsync", t.vsync,
                 "Wait for the screen's refresh (on, the default) or draw as fast as it can (off); kept for later runs")
      ->type_name("on|off");
  cli.add_option("--assets", t.assets, "Folder of the shipped assets, holding resources/ (default: the source tree's)")
      ->type_name("DIR");
  cli.add_option("--input-script", t.inputScript,
                 "Play this timeline of input, '<seconds> <axis> <value>' lines, at most 4 MiB")
      ->type_name("FILE");
  cli.add_option("--screenshot", t.screenshot, "After the last frame, draw it offscreen and write it to this .png")
      ->type_name("FILE");
  cli.add_option("--font", t.font, "Font file for all text (default: DejaVu Sans)")->type_name("FILE");
  cli.add_flag("--debug-draw", o.debugDraw, "Show the development lines");
  cli.add_flag("--report", o.report,
               "At exit, print the session's runs as one line of JSON (scene, distance, peak height, air time, ending)");
  cli.add_flag("--autopilot", o.autopilot, "In flight, a simple feedback steerer moves the vertical control");
  cli.add_option("--services", t.services, "Game services server, http(s)://host:port, or 'local'; kept for later runs")
      ->type_name("URL");
  cli.add_option("--ads-fail", t.adsFail,
                 "Make steps of the simulated advert network fail, to try the error popup: initialize,load,show")
      ->type_name("STEPS");
  cli.add_flag("--list-scenes", o.listScenes, "Print the registered scene names in list order and exit");
  cli.add_flag("--check-levels", o.checkLevels,
               "Check every level file and exit; non-zero at the first bad one, naming its file, line and field");
  cli.add_flag("--bot", o.bot, "Let the bot play --scene (a level, or 4PointsLevel) and print its run as one line of JSON");
  cli.add_option("--bot-name", t.botName,
                 "With --bot in 4PointsLevel and an online --services: rename the bot's player first, through "
                 "the game's name prompt (its rules, and the 90-day wait between renames)")
      ->type_name("NAME");
  // A switch is on when named; "--fullscreen=2" is a typing mistake, not a way to say yes.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    // Holds each add_flag switch above plus --help and --version; a new switch must be added here
    // to refuse a value. The "=" must follow the name directly, so "--bot-name=x" doesn't match
    // "--bot".
    for (const char* flag : {"--headless", "--fullscreen", "--debug-draw", "--list-scenes", "--check-levels", "--bot",
                             "--report", "--autopilot", "--help", "--version"})
      if (arg.size() > std::strlen(flag) && arg.rfind(flag, 0) == 0 && arg[std::strlen(flag)] == '=')
        return {std::nullopt, UsageError(std::string(flag) + ": is a switch and takes no value")};
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // CLI11 reports help and version by throwing Success, which derives from ParseError and so has
    // to be caught first. exit() prints the text and returns 0.
    return {std::nullopt, cli.exit(e)};  // --help, --version
  } catch (const CLI::ParseError& e) {
    // Bypasses cli.exit() so that parse errors get the same form and exit status as those from
    // Check.
    return {std::nullopt, UsageError(e.what())};
  }
  // On a problem the partly filled `o` is dropped, so the caller never sees options that were only
  // half checked.
  if (std::string problem = Check(t, cli, o); !problem.empty()) return {std::nullopt, UsageError(problem)};
  return {std::move(o), 0};
}

}  // namespace app
