#pragma once
// Runtime: the engine with its systems (physics, animation, input, audio) and, for the game's
// window, its devices; built in one order and torn down in the reverse one. Also the main loop.
//
//   engine::Runtime runtime;   // headless: tests, benchmarks, tools
//   engine::Runtime app(def);  // the game's executable, windowed
//   return app.Run(loop);      // opens the window, runs the frames
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Notification.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowDevice.h"

namespace engine {

class AnimatorSystem;
class FrameStatsOverlay;
class AudioSystem;
class InputDevice;
class InputSystem;
class RenderDevice;
enum class AppEvent;

/// What a runtime builds. The defaults are a headless game: every system, silent sound, no window.
struct RuntimeDef {
  EngineSettings engine;         ///< the frame (a manual clock for tests and fixed-step runs)
  bool physics = true;           ///< a PhysicsWorld
  PhysicsWorldDef physicsWorld;  ///< its settings
  bool animation = true;         ///< an AnimatorSystem
  bool input = true;             ///< an InputSystem
  bool audio = true;             ///< an AudioSystem
  int silentSampleRate = 48000;  ///< frames per second of the silent audio device
  /// A window (opened by Run) with keyboard, controllers, mouse and touch, and the sound card
  /// (silent when there is none). Off, nothing needs a display or a sound card.
  bool windowed = false;
  /// The window (windowed); its size is also the screen size of a headless run.
  WindowDef window;
  /// What keys and controller buttons mean (windowed).
  InputBindings bindings;
  /// A timeline of input played from the first frame on (needs `input`).
  std::optional<InputScript> script;

  /// The engine alone, without systems: the engine's own tests and benchmarks add what they measure.
  static RuntimeDef EngineOnly() {
    RuntimeDef def;
    def.physics = def.animation = def.input = def.audio = false;
    return def;
  }
};

/// One run of the main loop.
struct LoopDef {
  long long frames = -1;  ///< stop after this many frames; -1 runs until the game quits
  double dt = 0;          ///< fixed frame time, seconds; 0 follows real time (headless: 1/60 s)
  /// After the last frame, draw it again offscreen at the window's size and write it here (PNG).
  std::filesystem::path screenshot;
  /// Where F12 writes a screenshot of the window (screenshot-YYYYMMDD-HHMMSS.png).
  std::filesystem::path screenshotFolder;
};

class Runtime {
 public:
  /// Builds the engine, then physics, animation, input and audio, as the def asks.
  explicit Runtime(RuntimeDef def = {});
  /// Unloads every scene, then destroys the systems in the reverse order of their making, then
  /// the engine.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine() { return *engine_; }
  /// The systems; each asserts that the def asked for it.
  PhysicsWorld& physics();
  AnimatorSystem& animators();
  InputSystem& input();
  AudioSystem& audio();
  /// The window once Run opened it, else nullptr.
  WindowDevice* window() { return window_.get(); }

  /// One frame of `dt` real seconds.
  void Frame(float dt) { engine_->Frame(dt); }
  /// Draws the current frame onto `device` (the screen takes its size).
  RenderStats Render(RenderDevice& device);

  /// Windowed, opens the window and its input devices first. Then runs frames until the game
  /// quits, the window closes, Ctrl+C or `loop.frames` runs out, then the quit hooks. Returns the
  /// process's exit status: 0; 1 when the window cannot be opened or the screenshot asked for
  /// cannot be written (both logged as errors).
  int Run(const LoopDef& loop);

 private:
  class WindowKeys;
  bool OpenWindow();
  /// Draws and shows the frame; `elapsed` is the real time since the last one began.
  void WindowFrame(const LoopDef& loop, double elapsed);
  int WriteScreenshot(const std::filesystem::path& path);

  RuntimeDef def_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<WindowDevice> window_;
  std::unique_ptr<InputDevice> inputDevice_;
  std::unique_ptr<WindowKeys> windowKeys_;
  std::unique_ptr<FrameStatsOverlay> frameStats_;
  std::unique_ptr<AudioSystem> audio_;
  Subscription<AppEvent> quitOnRequest_;
  bool shownFirst_ = false;
};

}  // namespace engine
