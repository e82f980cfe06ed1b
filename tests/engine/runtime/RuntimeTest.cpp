// The runtime builds the engine before its systems and tears them down after the scenes; its
// loop runs the frames it is asked for, stops when the game quits and writes the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Builds whole runtimes, runs them headless or windowed, and checks hook order, frame counts, game
// time, exit codes and the screenshot. Witness components append a line to this shared list from
// their hooks, naming the systems alive at that moment, so one comparison covers both the order of
// the hooks and the lifetime of the systems. The fixture empties the list before each test, since
// it outlives them. Scenes are registered and loaded before the first frame is run.
std::vector<std::string> seen;

// The size a PNG file says it has (its header's first chunk).
bool PngSize(const std::filesystem::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  // A file shorter than 24 bytes counts as no PNG and leaves w and h untouched.
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  // PNG stores its numbers with the highest byte first: 0, 0, 1, 0x90 gives 256 + 144 = 400. Width
  // sits at byte 16 and height at byte 20, after the signature and the chunk's length and type.
  auto at = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
  w = at(16);
  h = at(20);
  return b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

// Notes which systems exist when its hooks run.
struct Witness : Component {
  void OnStart() override { seen.push_back(Systems("start")); }
  void OnQuit() override { seen.push_back(Systems("quit")); }
  void OnDestroy() override { seen.push_back(Systems("destroy")); }
  static std::string Systems(const std::string& hook) {
    return hook + (PhysicsWorld::Current() ? " physics" : "") + (AudioSystem::Current() ? " audio" : "");
  }
};

// Each test builds its own runtimes, so the fixture holds none.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    Log::SetStderr(false);
    ResetProcessState();
    seen.clear();
  }
  testsupport::TempDir dataDir;
  LogCapture log;
  static void WitnessScene(Runtime& r) {
    r.engine().Scenes().Register(0, "S", [](Scene& s) { s.CreateObject("w").AddComponent<Witness>(); });
    r.engine().Scenes().LoadScene("S");
  }
};

TEST_F(RuntimeTest, ScenesGoBeforeTheSystemsTheirComponentsUse) {
  {
    // The inner block destroys the runtime before the checks, so the destroy entry is already in
    // the list. No quit entry appears because Run is never called.
    Runtime r;
    WitnessScene(r);
    r.Frame(0.02f);
    EXPECT_EQ(&r.physics(), PhysicsWorld::Current());
    EXPECT_EQ(&r.audio(), AudioSystem::Current());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"start physics audio", "destroy physics audio"}));
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  EXPECT_EQ(AudioSystem::Current(), nullptr);
  EXPECT_FALSE(Engine::Exists());
}

TEST_F(RuntimeTest, RunPlaysTheFramesAskedForThenTheQuitHooksAndWritesTheScreenshot) {
  auto runtime = std::make_unique<Runtime>();
  WitnessScene(*runtime);
  LoopDef loop;
  loop.frames = 30;
  loop.screenshot = dataDir.Path() / "last.png";
  EXPECT_EQ(runtime->Run(loop), 0);
  EXPECT_EQ(runtime->engine().FrameCount(), 30u);
  EXPECT_NEAR(runtime->engine().GameTime(), 0.5, 1e-4) << "headless frames are 1/60 s";
  // The runtime is still alive here, so the quit hook has run but the destroy hook has not.
  EXPECT_EQ(seen, (std::vector<std::string>{"start physics audio", "quit physics audio"}));
  EXPECT_GT(std::filesystem::file_size(loop.screenshot), 0u);

  loop.screenshot = dataDir.Path() / "no-such-folder" / "last.png";
  loop.frames = 1;
  EXPECT_EQ(runtime->Run(loop), 1) << "a screenshot that cannot be written fails the run";
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(RuntimeTest, TheScreenshotIsTheSizeTheWindowHasAtTheEnd) {
  // The last argument, 0, keeps a video driver that the environment already names.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  RuntimeDef def;
  def.windowed = true;
  def.audio = false;
  def.window.width = 320;
  def.window.height = 200;
  auto runtime = std::make_unique<Runtime>(def);
  // The player drags the window bigger while the game runs.
  struct Resizer : Component {
    void OnFrame() override {
      // Resizing in frame 2 of 4 leaves frames in which the new size can take effect before the
      // screenshot.
      if (Time::FrameCount() != 2) return;
      // The window's id is not known here, so low ids are tried; SDL returns null for those
      // without a window.
      for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_SetWindowSize(w, 400, 300);
    }
  };
  runtime->engine().Scenes().Register(0, "S", [](Scene& s) { s.CreateObject("r").AddComponent<Resizer>(); });
  runtime->engine().Scenes().LoadScene("S");
  LoopDef loop;
  loop.frames = 4;
  loop.dt = 0.02;
  loop.screenshot = dataDir.Path() / "resized.png";
  // Only a failed run that also logged an error skips the test; a failure without a log entry goes
  // on to the checks.
  if (runtime->Run(loop) != 0 && !log.Texts(LogLevel::Error).empty())
    GTEST_SKIP() << "no window here: " << log.Texts(LogLevel::Error).front();
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(loop.screenshot, w, h));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
}

TEST_F(RuntimeTest, AQuitRequestFromThePlatformEndsTheLoopAfterItsFrame) {
  auto runtime = std::make_unique<Runtime>();
  struct Quitter : Component {
    void OnFrame() override {
      if (Time::FrameCount() == 3) Input::AppEvents().Raise(AppEvent::QuitRequested);
    }
  };
  runtime->engine().Scenes().Register(0, "S", [](Scene& s) { s.CreateObject("q").AddComponent<Quitter>(); });
  runtime->engine().Scenes().LoadScene("S");
  // No frame count is set, so the quit request has to end this loop. The frame that raises it
  // still counts: 3 frames of 0.1 s make 0.3 s.
  LoopDef loop;
  loop.dt = 0.1;
  EXPECT_EQ(runtime->Run(loop), 0);
  EXPECT_EQ(runtime->engine().FrameCount(), 3u);
  EXPECT_NEAR(runtime->engine().GameTime(), 0.3, 1e-6);
}

}  // namespace
