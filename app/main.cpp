// ragwing: the game's executable. Parses the command line, builds the runtime and runs the main loop
// until the window is closed, Ctrl+C, or --frames runs out.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "content/Bindings.h"
#include "content/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FontCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServices.h"

namespace {

constexpr const char* APP_NAME = "ragwing";
// The preference that keeps --vsync: missing or VSYNC_ON waits for the refresh.
constexpr const char* VSYNC_PREF = "vsync";
constexpr int VSYNC_ON = 1, VSYNC_OFF = 2;

struct Options {
  std::string dataDir, lang, scene, assets, inputScript, screenshot, font, services;
  std::string window = "1280x720";
  std::string vsync;
  bool headless = false, fullscreen = false, debugDraw = false;
  long long frames = -1;
  double dt = 0;
  std::uint64_t seed = 0;
};

bool ParseWindowSize(const std::string& text, int& w, int& h) {
  unsigned a = 0, b = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%u%c%u", &a, &x, &b) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", APP_NAME, text.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"Ragwing: a winged ragdoll glides over hand-made levels and endless ground."};
  cli.set_version_flag("--version", engine::Application::Version());
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and log");
  cli.add_option("--lang", o.lang, "Language code to report as the system's (e.g. es, ca, en)");
  cli.add_flag("--headless", o.headless, "Run without a window or audio device");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", o.dt, "Fixed frame time in seconds (reproducible runs)")->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--scene", o.scene, "Start in this registered scene");
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--window", o.window, "Window size, WxH")->capture_default_str();
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_option("--vsync", o.vsync,
                 "Wait for the screen's refresh (on) or draw as fast as it can (off); kept for later runs")
      ->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--assets", o.assets, "Folder of the shipped assets");
  cli.add_option("--input-script", o.inputScript, "Play this timeline of input ('<seconds> <axis> <value>' lines)");
  cli.add_option("--screenshot", o.screenshot, "After the last frame, draw it offscreen and write it to this PNG");
  cli.add_option("--font", o.font, "Font file for all text (default: DejaVu Sans)");
  cli.add_flag("--debug-draw", o.debugDraw, "Show the development lines");
  cli.add_option("--services", o.services,
                 "Game services server (http(s)://host:port), or 'local'; kept for later runs");
  CLI11_PARSE(cli, argc, argv);

  // --- the process: data folder, log, preferences, assets, language, random, font, lines ---
  engine::RuntimeDef def;
  def.window.title = "Ragwing";
  def.window.fullscreen = o.fullscreen;
  if (!ParseWindowSize(o.window, def.window.width, def.window.height))
    return Fail("--window wants WxH, e.g. 1280x720 (got '" + o.window + "')");
  engine::Files::SetDataFolder(o.dataDir.empty() ? engine::Files::DefaultDataFolder(APP_NAME)
                                                 : std::filesystem::path(o.dataDir));
  const auto& data = engine::Files::DataFolder();
  engine::Log::SetFile(data / (std::string(APP_NAME) + ".log"));
  engine::Prefs::Open(data / "prefs.json");
  // The window's refresh wait: the last --vsync given (kept as a preference), on unless told off.
  if (!o.vsync.empty()) engine::Prefs::SetInt(VSYNC_PREF, o.vsync == "off" ? VSYNC_OFF : VSYNC_ON);
  def.window.vsync = engine::Prefs::GetInt(VSYNC_PREF) != VSYNC_OFF;
  if (!o.assets.empty()) engine::Resources::SetAssetsFolder(o.assets);
  if (!o.lang.empty()) engine::Application::SetLanguageOverride(o.lang);
  engine::Random::Seed(seed->count() > 0 ? o.seed : std::random_device{}());
  if (!o.font.empty()) {
    engine::FontCache::SetFontPath(o.font);
    if (!engine::FontCache::Available()) return Fail("cannot use the font '" + o.font + "'");
  }
  engine::DebugDraw::SetEnabled(o.debugDraw);
  if (!o.services.empty()) {
    try {
      engine::GameServices::SaveUrl(data, o.services);
    } catch (const engine::ServicesError& e) {
      return Fail(std::string("--services: ") + e.what());
    }
  }
  engine::GameServicesDef services;
  services.dataFolder = data;
  services.url = engine::GameServices::SavedUrl(data);
  services.forbiddenWords = engine::Resources::LoadText("badwords").value_or("");
  engine::GameServices::Configure(services);
  // The input script is read whole before anything starts, so a bad line stops the run at once.
  if (!o.inputScript.empty()) {
    std::string error;
    def.script = engine::InputScript::Load(o.inputScript, error);
    if (!def.script) return Fail("input script " + o.inputScript + ": " + error);
  }

  // --- the runtime: a fixed frame time makes real time reproducible too ---
  def.engine.manualClock = o.dt > 0;
  def.windowed = !o.headless;
  def.bindings = content::Bindings();
  engine::Runtime runtime(std::move(def));
  // The services' worker stops before the runtime frees the tasks that wait on it.
  struct ServicesShutdown {
    ~ServicesShutdown() { engine::GameServices::Shutdown(); }
  } servicesShutdown;
  engine::SceneManager& scenes = runtime.engine().Scenes();
  content::RegisterScenes(scenes);
  const std::string start = o.scene.empty() ? std::string(content::FIRST_SCENE) : o.scene;
  if (!scenes.IsRegistered(start)) {
    std::string names;
    for (auto& n : scenes.RegisteredNames()) names += " " + n;
    return Fail("no scene named '" + start + "'; scenes:" + names);
  }
  scenes.LoadScene(start);

  engine::LoopDef loop;
  loop.frames = o.frames;
  loop.dt = o.dt;
  loop.screenshot = o.screenshot;
  loop.screenshotFolder = data;
  return runtime.Run(loop);
}
