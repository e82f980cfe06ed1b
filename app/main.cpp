// ragwing: the game's executable. Checks the command line, builds the runtime and runs the main loop
// until the window is closed, Ctrl+C, or --frames runs out.
// Exit status: 0 done; 1 no window could be opened, or the screenshot could not be written;
// 2 a usage error (the line before names the option), or a --bot-name the game refuses.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>

#include "app/Options.h"
#include "content/Bindings.h"
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/levels/LevelCheck.h"
#include "content/scenes/BotRun.h"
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
#include "engine/services/SimulatedAdNetwork.h"

namespace {

constexpr const char* APP_NAME = "ragwing";
// The preference that keeps --vsync: missing or VSYNC_ON waits for the refresh.
constexpr const char* VSYNC_PREF = "vsync";
constexpr int VSYNC_ON = 1, VSYNC_OFF = 2;

// The data folder, its log and the preferences. Nowhere to save is no reason not to play: one line
// says why, and the game runs on what it has in memory.
void OpenDataFolder(const app::Options& o) {
  const std::filesystem::path folder =
      o.dataDir.empty() ? engine::Files::DefaultDataFolder(APP_NAME) : std::filesystem::path(o.dataDir);
  const std::string problem = engine::Files::SetDataFolder(folder);
  if (!problem.empty()) {
    engine::Log::Error("Nothing can be saved in the data folder " + folder.string() + " (" + problem +
                       "): the game plays on, but progress, preferences and the log are not kept; choose "
                       "another folder with --data-dir");
  } else {
    const std::filesystem::path logFile = folder / (std::string(APP_NAME) + ".log");
    if (std::string why = engine::Log::SetFile(logFile); !why.empty())
      engine::Log::Warning("The log cannot be written to " + logFile.string() + " (" + why +
                           "); it goes to the console only");
  }
  engine::Prefs::Open(folder / "prefs.json");
}

// A bot's run keeps out of the player's own progress: without --data-dir it plays in a scratch
// folder of its own, removed when it is done.
struct BotDataFolder {
  std::filesystem::path path;
  explicit BotDataFolder(app::Options& o) {
    if (!o.bot || !o.dataDir.empty()) return;
    std::string name = (std::filesystem::temp_directory_path() / "ragwing-bot-XXXXXX").string();
    if (::mkdtemp(name.data())) o.dataDir = path = name;
  }
  ~BotDataFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// The game services: the saved choice, or the one given, kept for later runs when it can be.
engine::GameServicesDef Services(const app::Options& o) {
  const auto& data = engine::Files::DataFolder();
  engine::GameServicesDef services;
  services.dataFolder = data;
  services.url = engine::GameServices::SavedUrl(data);
  if (o.services) {
    services.url = *o.services;
    try {
      engine::GameServices::SaveUrl(data, *o.services);
    } catch (const engine::ServicesError& e) {
      engine::Log::Warning(std::string("--services: ") + e.what() + "; the choice holds for this run only");
    }
  }
  services.forbiddenWords = engine::Resources::LoadText("badwords").value_or("");
  return services;
}

}  // namespace

int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitStatus;
  app::Options& o = *parsed.options;
  const BotDataFolder botData(o);

  // --- the process: assets, language, random, font, lines, then the data folder ---
  engine::RuntimeDef def;
  def.window.title = "Ragwing";
  def.window.fullscreen = o.fullscreen;
  def.window.width = o.windowWidth;
  def.window.height = o.windowHeight;
  if (!o.assets.empty()) engine::Resources::SetAssetsFolder(o.assets);
  if (!o.lang.empty()) engine::Application::SetLanguageOverride(o.lang);
  if (o.checkLevels) return content::LevelCheck::Run(engine::Resources::AssetsFolder() / "levels", std::cout, std::cerr) ? 0 : 1;
  engine::Random::Seed(o.seed ? *o.seed : std::random_device{}());
  if (!o.font.empty()) {
    engine::FontCache::SetFontPath(o.font);
    if (!engine::FontCache::Available()) return app::UsageError("--font: '" + o.font.string() + "' is not a font");
  }
  engine::DebugDraw::SetEnabled(o.debugDraw);
  content::Assets().autopilot.SetValue(o.autopilot);
  // The input script is read whole before anything starts, so a bad line stops the run at once.
  if (!o.inputScript.empty()) {
    std::string error;
    def.script = engine::InputScript::Load(o.inputScript, error);
    if (!def.script)
      return app::UsageError("--input-script: " + (error.rfind("line ", 0) == 0 ? o.inputScript.string() + ": " : "") +
                             error);
  }
  OpenDataFolder(o);
  // The window's refresh wait: the last --vsync given (kept as a preference), on unless told off.
  if (o.vsync) engine::Prefs::SetInt(VSYNC_PREF, *o.vsync ? VSYNC_ON : VSYNC_OFF);
  def.window.vsync = engine::Prefs::GetInt(VSYNC_PREF) != VSYNC_OFF;
  engine::GameServices::Configure(Services(o));
  engine::AdNetworkDef adverts;
  adverts.SetFailures(o.adsFail, nullptr);  // checked with the options
  engine::AdvertClient::Configure(adverts);

  // --- the runtime: a fixed frame time makes real time reproducible too ---
  def.engine.manualClock = o.dt > 0;
  def.windowed = !o.headless && !o.listScenes;
  def.bindings = content::Bindings();
  engine::Runtime runtime(std::move(def));
  // The services' worker stops before the runtime frees the tasks that wait on it.
  struct ServicesShutdown {
    ~ServicesShutdown() { engine::GameServices::Shutdown(); }
  } servicesShutdown;
  engine::SceneManager& scenes = runtime.engine().Scenes();
  content::RegisterScenes(scenes);
  if (o.listScenes) {
    for (const std::string& name : scenes.RegisteredNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  const std::string start = o.scene.empty() ? std::string(content::FIRST_SCENE) : o.scene;
  if (!scenes.IsRegistered(start)) {
    std::string names;
    for (auto& n : scenes.RegisteredNames()) names += " " + n;
    return app::UsageError("--scene: no scene named '" + start + "'; scenes:" + names);
  }
  int botStatus = 0;
  if (o.bot) {
    if (!content::BotCanPlay(start)) return app::UsageError("--bot: plays a level's scene or 4PointsLevel, given with --scene");
    if (!o.botName.empty()) {
      if (start != content::POINTS_LEVEL_SCENE)
        return app::UsageError("--bot-name: the bot plays under a name only in the endless mode, --scene 4PointsLevel");
      // Checked before anything is sent, by the rules of the game's own name prompt.
      if (std::string problem = content::BotNameProblem(scenes.PersistentScene(), o.botName); !problem.empty())
        return app::UsageError("--bot-name: " + problem);
    }
    content::StartBot(scenes, {.scene = start,
                               .playerName = o.botName,
                               .onFinished =
                                   [](const content::BotReport& r) {
                                     std::printf("%s\n", content::BotResultJson(r).c_str());
                                     std::fflush(stdout);
                                     engine::Application::Quit();
                                   },
                               .onRefused =
                                   [&botStatus](const std::string& why) {
                                     std::fprintf(stderr, "ragwing: --bot-name: %s\n", why.c_str());
                                     botStatus = app::USAGE_ERROR;
                                     engine::Application::Quit();
                                   }});
  } else {
    scenes.LoadScene(start);
  }

  engine::LoopDef loop;
  loop.frames = o.frames;
  loop.dt = o.dt;
  loop.screenshot = o.screenshot;
  loop.screenshotFolder = engine::Files::DataFolder();
  const int status = runtime.Run(loop);
  // After the quit hooks, which end a run still under way.
  if (o.report) std::printf("%s\n", content::Assets().runLog.ToJson().c_str());
  if (!o.headless && !runtime.window())
    std::fprintf(stderr, "ragwing: no window could be opened; to run without one, add --headless (see --help)\n");
  return botStatus != 0 ? botStatus : status;
}
