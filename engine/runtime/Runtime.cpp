#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <csignal>
#include <ctime>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputDevice.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameStatsOverlay.h"

namespace engine {
namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

// Ctrl+C and the system's polite stop end the loop after the frame under way.
class SignalGuard {
 public:
  SignalGuard() {
    interrupted = 0;
    oldInt_ = std::signal(SIGINT, OnSignal);
    oldTerm_ = std::signal(SIGTERM, OnSignal);
  }
  ~SignalGuard() {
    std::signal(SIGINT, oldInt_);
    std::signal(SIGTERM, oldTerm_);
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

 private:
  void (*oldInt_)(int);
  void (*oldTerm_)(int);
};

// A free name for a screenshot in `folder`: screenshot-YYYYMMDD-HHMMSS[-n].png.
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

}  // namespace

// Remembers whether F3 (frame times), F11 (fullscreen) or F12 (screenshot) went down during a
// frame: input is cleared at the frame's end, and they act on the window after it.
class Runtime::WindowKeys : public EngineSystem {
 public:
  explicit WindowKeys(Engine& e) : engine_(e) { engine_.AddSystem(*this); }
  ~WindowKeys() override { engine_.RemoveSystem(*this); }
  WindowKeys(const WindowKeys&) = delete;
  WindowKeys& operator=(const WindowKeys&) = delete;
  void LateFrame(float) override {
    for (auto& [key, down] : keys_) down = down || Input::GetKeyDown(key);
  }
  bool Take(Key k) {
    for (auto& [key, down] : keys_)
      if (key == k) return std::exchange(down, false);
    return false;
  }

 private:
  Engine& engine_;
  std::pair<Key, bool> keys_[3] = {{Key::F3, false}, {Key::F11, false}, {Key::F12, false}};
};

Runtime::Runtime(RuntimeDef def) : def_(std::move(def)) {
  engine_ = std::make_unique<Engine>(def_.engine);
  if (def_.physics) physics_ = std::make_unique<PhysicsWorld>(*engine_, def_.physicsWorld);
  if (def_.animation) animators_ = std::make_unique<AnimatorSystem>(*engine_);
  if (def_.input) {
    input_ = std::make_unique<InputSystem>(*engine_);
    if (def_.script) input_->SetScript(std::move(*def_.script));
  }
  def_.script.reset();
  quitOnRequest_ = Subscription<AppEvent>(Input::AppEvents(), [e = engine_.get()](AppEvent event) {
    if (event == AppEvent::QuitRequested) e->RequestQuit();
  });
  if (def_.audio) {
    // The sound card, else a silent device that still keeps time. The audio system pauses it
    // while the app is minimised or in the background.
    std::unique_ptr<AudioDevice> device;
    if (def_.windowed) {
      std::string error;
      device = SdlAudioDevice::Open(&error);
      if (!device) Log::Warning(error + "; playing without sound");
    }
    if (!device) device = std::make_unique<SilentAudioDevice>(def_.silentSampleRate);
    audio_ = std::make_unique<AudioSystem>(*engine_, std::move(device));
  }
}

bool Runtime::OpenWindow() {
  std::string error;
  window_ = WindowDevice::Open(def_.window, &error);
  if (!window_) {
    Log::Error(error);
    return false;
  }
  // Keyboard, controllers, mouse and touch need the window; headless runs take only the script.
  if (input_) {
    inputDevice_ = std::make_unique<SdlInputDevice>(def_.bindings);
    input_->SetDevice(inputDevice_.get());
  }
  windowKeys_ = std::make_unique<WindowKeys>(*engine_);
  frameStats_ = std::make_unique<FrameStatsOverlay>();
  frameStats_->SetDetail(window_->RendererName() + (window_->Vsync() ? ", vsync on" : ", vsync off"));
  return true;
}

Runtime::~Runtime() {
  // Scenes go first: their components leave the systems they live in.
  engine_->Scenes().UnloadAll();
  if (input_) input_->SetDevice(nullptr);
  audio_.reset();  // the sound card closes before the window
  frameStats_.reset();
  windowKeys_.reset();
  inputDevice_.reset();
  window_.reset();
  input_.reset();
  animators_.reset();
  physics_.reset();
  quitOnRequest_.Reset();
  engine_.reset();
}

PhysicsWorld& Runtime::physics() {
  assert(physics_ && "this runtime was built without physics");
  return *physics_;
}

AnimatorSystem& Runtime::animators() {
  assert(animators_ && "this runtime was built without animation");
  return *animators_;
}

InputSystem& Runtime::input() {
  assert(input_ && "this runtime was built without input");
  return *input_;
}

AudioSystem& Runtime::audio() {
  assert(audio_ && "this runtime was built without audio");
  return *audio_;
}

RenderStats Runtime::Render(RenderDevice& device) { return SceneRenderer::Render(device); }

int Runtime::Run(const LoopDef& loop) {
  if (def_.windowed && !window_ && !OpenWindow()) return 1;
  SignalGuard signals;
  const double fixedDt = loop.dt > 0 ? loop.dt : (window_ ? 0.0 : 1.0 / 60.0);
  auto last = std::chrono::steady_clock::now();
  for (long long frame = 0; !interrupted && !engine_->QuitRequested() && (loop.frames < 0 || frame < loop.frames);
       ++frame) {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    double dt = fixedDt;
    if (dt <= 0) dt = std::min(elapsed, 1.0 / 3.0);  // a stall (window drag, debugger) is not a leap in the game
    // Layout and pointer hit tests in this frame use the surface the frame will be drawn on.
    if (window_)
      Screen::SetSize(window_->Width(), window_->Height());
    else
      Screen::SetSize(def_.window.width, def_.window.height);
    engine_->Frame(static_cast<float>(dt));
    if (window_) WindowFrame(loop, elapsed);
  }
  int status = loop.screenshot.empty() ? 0 : WriteScreenshot(loop.screenshot);
  engine_->RunQuitHooks();
  return status;
}

void Runtime::WindowFrame(const LoopDef& loop, double elapsed) {
  if (windowKeys_->Take(Key::F11)) window_->ToggleFullscreen();
  if (windowKeys_->Take(Key::F3)) frameStats_->SetShown(!frameStats_->Shown());
  const auto drawStart = std::chrono::steady_clock::now();
  const RenderStats drawn = Render(*window_);
  if (windowKeys_->Take(Key::F12)) {
    std::string error;
    auto path = ScreenshotPath(loop.screenshotFolder);
    if (window_->SavePng(path, &error))
      Log::Info("Screenshot saved to " + path.string());
    else
      Log::Error(error);
  }
  window_->Present();
  if (!shownFirst_) {
    shownFirst_ = true;
    Log::Info("First frame shown");  // the start-up benchmark waits for this line
  }
  FrameStats f;
  f.frameSeconds = elapsed;
  f.physicsSeconds = physics_ ? physics_->FrameStepSeconds() : 0;
  f.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
  f.drawCalls = drawn.drawCalls;
  frameStats_->Add(f);
}

int Runtime::WriteScreenshot(const std::filesystem::path& path) {
  // The last frame again, offscreen at the window's size as it is now (the player may have resized
  // it): the same picture with or without a display.
  const int width = window_ ? window_->Width() : def_.window.width;
  const int height = window_ ? window_->Height() : def_.window.height;
  Screen::SetSize(width, height);
  OffscreenDevice offscreen(width, height);
  if (!offscreen.Ok()) {
    Log::Error("No screenshot written to " + path.string() + ": the offscreen surface could not be made");
    return 1;
  }
  Render(offscreen);
  std::string error;
  if (!offscreen.SavePng(path, &error)) {
    Log::Error(error);
    return 1;
  }
  return 0;
}

}  // namespace engine
