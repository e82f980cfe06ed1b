// ragwing: the game's executable. Parses the command line, sets up the data folder, the engine and
// the window, and runs the main loop until the window is closed, Ctrl+C, or --frames runs out.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FontCache.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowDevice.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

struct Options {
  std::string dataDir;
  std::string lang;
  std::string scene;
  std::string window = "1280x720";
  std::string assets;
  bool headless = false;
  bool fullscreen = false;
  long long frames = -1;
  double dt = 0;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string inputScript;
  std::string screenshot;
  std::string font;
  bool debugDraw = false;
  bool listScenes = false;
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

// A free name for a screenshot in the data folder: screenshot-YYYYMMDD-HHMMSS[-n].png.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
  for (int n = 1; std::filesystem::exists(p) && n < 1000; ++n)
    p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
  return p;
}

// Remembers whether F11 (fullscreen) or F12 (screenshot) went down during a frame.
class WindowKeys : public engine::EngineSystem {
 public:
  explicit WindowKeys(engine::Engine& e) : engine_(e) { engine_.AddSystem(*this); }
  ~WindowKeys() override { engine_.RemoveSystem(*this); }
  void LateFrame(float) override {
    f11_ = f11_ || engine::Input::GetKeyDown(engine::Key::F11);
    f12_ = f12_ || engine::Input::GetKeyDown(engine::Key::F12);
  }
  bool Take(engine::Key k) {
    bool& flag = k == engine::Key::F11 ? f11_ : f12_;
    return std::exchange(flag, false);
  }

 private:
  engine::Engine& engine_;
  bool f11_ = false, f12_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"Ragwing: a winged ragdoll glides over hand-made levels and endless ground."};
  cli.set_version_flag("--version", std::string(RAGWING_VERSION));
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and log");
  cli.add_option("--lang", o.lang, "Language code to report as the system's (e.g. es, ca, en)");
  cli.add_flag("--headless", o.headless, "Run without a window or audio device");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", o.dt, "Fixed frame time in seconds (reproducible runs)")->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--scene", o.scene, "Start in this registered scene");
  auto* seedOpt = cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--window", o.window, "Window size, WxH")->capture_default_str();
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_option("--assets", o.assets, "Folder of the shipped assets");
  cli.add_option("--input-script", o.inputScript, "Play this timeline of input ('<seconds> <axis> <value>' lines)");
  cli.add_option("--screenshot", o.screenshot, "After the last frame, draw it offscreen and write it to this PNG");
  cli.add_option("--font", o.font, "Font file for all text (default: DejaVu Sans)");
  cli.add_flag("--debug-draw", o.debugDraw, "Show the development lines");
  cli.add_flag("--list-scenes", o.listScenes, "Print the registered scene names in list order and exit");
  CLI11_PARSE(cli, argc, argv);
  o.seedGiven = seedOpt->count() > 0;

  int width = 1280, height = 720;
  if (!ParseWindowSize(o.window, width, height)) {
    std::fprintf(stderr, "ragwing: --window wants WxH, e.g. 1280x720 (got '%s')\n", o.window.c_str());
    return 2;
  }

  engine::Files::SetDataFolder(o.dataDir.empty() ? engine::Files::DefaultDataFolder() : std::filesystem::path(o.dataDir));
  const auto& data = engine::Files::DataFolder();
  engine::Log::SetFile(data / "ragwing.log");
  engine::Prefs::Open(data / "prefs.json");
  if (!o.assets.empty()) engine::Resources::SetAssetsFolder(o.assets);
  if (!o.lang.empty()) engine::Application::SetLanguageOverride(o.lang);
  engine::Random::Seed(o.seedGiven ? o.seed : std::random_device{}());
  if (!o.font.empty()) {
    engine::FontCache::SetFontPath(o.font);
    if (!engine::FontCache::Available()) {
      std::fprintf(stderr, "ragwing: cannot use the font '%s'\n", o.font.c_str());
      return 2;
    }
  }
  engine::DebugDraw::SetEnabled(o.debugDraw);

  // --- input script: read whole before anything starts, so a bad line stops the run at once ---
  std::optional<engine::InputScript> script;
  if (!o.inputScript.empty()) {
    std::string error;
    script = engine::InputScript::Load(o.inputScript, error);
    if (!script) {
      std::fprintf(stderr, "ragwing: input script %s: %s\n", o.inputScript.c_str(), error.c_str());
      return 2;
    }
  }

  engine::EngineSettings settings;
  settings.manualClock = o.dt > 0;  // a fixed frame time makes real time reproducible too
  engine::Engine eng(settings);
  // --- engine systems: physics, animation, input (created before any scene, gone before the engine) ---
  engine::PhysicsWorld physics(eng);
  engine::AnimatorSystem animators(eng);
  engine::InputSystem input(eng);
  if (script) input.SetScript(std::move(*script));
  engine::Subscription<engine::AppEvent> quitOnRequest(engine::Input::AppEvents(), [&eng](engine::AppEvent e) {
    if (e == engine::AppEvent::QuitRequested) eng.RequestQuit();
  });

  content::RegisterScenes(eng.Scenes());
  if (o.listScenes) {
    for (const std::string& name : eng.Scenes().RegisteredNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  std::string start = o.scene.empty() ? std::string(content::FIRST_SCENE) : o.scene;
  if (!eng.Scenes().IsRegistered(start)) {
    std::string names;
    for (auto& n : eng.Scenes().RegisteredNames()) names += " " + n;
    std::fprintf(stderr, "ragwing: no scene named '%s'; scenes:%s\n", start.c_str(), names.c_str());
    return 2;
  }
  eng.Scenes().LoadScene(start);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::unique_ptr<engine::WindowDevice> window;
  if (!o.headless) {
    std::string error;
    engine::WindowDef def;
    def.width = width;
    def.height = height;
    def.fullscreen = o.fullscreen;
    window = engine::WindowDevice::Open(def, &error);
    if (!window) {
      engine::Log::Error(error);
      return 1;
    }
  }
  // Keyboard, controllers, mouse and touch need the window; headless runs take only the script.
  std::unique_ptr<engine::SdlInputDevice> inputDevice;
  if (!o.headless) {
    inputDevice = std::make_unique<engine::SdlInputDevice>();
    input.SetDevice(inputDevice.get());
  }
  // F11 and F12 are seen inside the frame (input is cleared at its end); act on them after it.
  WindowKeys windowKeys(eng);

  // Audio: the sound card, else a silent device that still keeps time. The audio system pauses it
  // while the app is minimised or in the background. Declared after the window so it closes first.
  std::unique_ptr<engine::AudioDevice> audioDevice;
  if (!o.headless) {
    std::string error;
    audioDevice = engine::SdlAudioDevice::Open(&error);
    if (!audioDevice) engine::Log::Warning(error + "; playing without sound");
  }
  if (!audioDevice) audioDevice = std::make_unique<engine::SilentAudioDevice>();
  engine::AudioSystem audio(eng, std::move(audioDevice));

  const double fixedDt = o.dt > 0 ? o.dt : (o.headless ? 1.0 / 60.0 : 0.0);
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  long long frame = 0;
  while (!interrupted && !eng.QuitRequested() && (o.frames < 0 || frame < o.frames)) {
    double dt = fixedDt;
    if (dt <= 0) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / freq;
      last = now;
      if (dt > 1.0 / 3.0) dt = 1.0 / 3.0;  // a stall (window drag, debugger) is not a leap in the game
    }
    // Layout and pointer hit tests in this frame use the surface the frame will be drawn on.
    if (window)
      engine::Screen::SetSize(window->Width(), window->Height());
    else
      engine::Screen::SetSize(width, height);
    eng.Frame(static_cast<float>(dt));
    if (window) {
      if (windowKeys.Take(engine::Key::F11)) window->ToggleFullscreen();
      engine::SceneRenderer::Render(*window);
      if (windowKeys.Take(engine::Key::F12)) {
        std::string error;
        auto path = ScreenshotPath(data);
        if (window->SavePng(path, &error))
          engine::Log::Info("Screenshot saved to " + path.string());
        else
          engine::Log::Error(error);
      }
      window->Present();
    }
    ++frame;
  }
  int status = 0;
  if (!o.screenshot.empty()) {
    // The last frame again, offscreen at the window's size: the same picture with or without a display.
    engine::OffscreenDevice offscreen(width, height);
    std::string error;
    if (!offscreen.Ok()) {
      std::fprintf(stderr, "ragwing: no screenshot written to %s: the offscreen surface could not be made\n",
                   o.screenshot.c_str());
      status = 1;
    } else {
      engine::SceneRenderer::Render(offscreen);
      if (!offscreen.SavePng(o.screenshot, &error)) {
        std::fprintf(stderr, "ragwing: %s\n", error.c_str());
        status = 1;
      }
    }
  }
  eng.RunQuitHooks();
  input.SetDevice(nullptr);
  return status;
}
