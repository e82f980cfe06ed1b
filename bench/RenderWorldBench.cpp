// What drawing a WorldTest flight frame at 1280 x 720 costs: the triangles, draw calls and pixels
// it hands the device (pixels as screens' worth, counting every layer a pixel is drawn in, and
// the share of them blended), and the milliseconds of a frame on the offscreen device.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchGoals.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int W = 1280, H = 720;

// The area of a triangle inside the screen, pixels.
double CoveredArea(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  std::vector<engine::Vec2> poly{a, b, c}, next;
  auto clip = [&](auto inside, auto cross) {
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const engine::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
      const bool pin = inside(p), qin = inside(q);
      if (pin) next.push_back(p);
      if (pin != qin) next.push_back(cross(p, q));
    }
    poly.swap(next);
  };
  auto at = [](engine::Vec2 p, engine::Vec2 q, float t) { return p + (q - p) * t; };
  clip([](engine::Vec2 p) { return p.x >= 0; },
       [&](engine::Vec2 p, engine::Vec2 q) { return at(p, q, p.x / (p.x - q.x)); });
  clip([](engine::Vec2 p) { return p.x <= W; },
       [&](engine::Vec2 p, engine::Vec2 q) { return at(p, q, (W - p.x) / (q.x - p.x)); });
  clip([](engine::Vec2 p) { return p.y >= 0; },
       [&](engine::Vec2 p, engine::Vec2 q) { return at(p, q, p.y / (p.y - q.y)); });
  clip([](engine::Vec2 p) { return p.y <= H; },
       [&](engine::Vec2 p, engine::Vec2 q) { return at(p, q, (H - p.y) / (q.y - p.y)); });
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const engine::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(area) / 2;
}

// Counts what a frame hands the device and passes it on to the offscreen device.
class Counting : public engine::RenderDevice {
 public:
  engine::OffscreenDevice inner{W, H};
  long long triangles = 0;
  int calls = 0;
  double pixels = 0, blendedPixels = 0;

  int Width() const override { return W; }
  int Height() const override { return H; }
  void Clear(engine::Color c) override {
    triangles = calls = 0;
    pixels = blendedPixels = 0;
    inner.Clear(c);
  }
  void DrawTriangles(const engine::Texture* texture, std::span<const engine::DeviceVertex> v, std::span<const int> idx,
                     engine::Blend blend) override {
    ++calls;
    Count(v, idx, blend == engine::Blend::Alpha);
    inner.DrawTriangles(texture, v, idx, blend);
  }
  void Present() override {}
  engine::FrameImage ReadPixels() override { return inner.ReadPixels(); }
  int DrawCalls() const override { return calls; }

 private:
  void Count(std::span<const engine::DeviceVertex> v, std::span<const int> idx, bool blended) {
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      const auto& a = v[idx[i]];
      const auto& b = v[idx[i + 1]];
      const auto& c = v[idx[i + 2]];
      ++triangles;
      const double area = CoveredArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
      pixels += area;
      if (blended) blendedPixels += area;
    }
  }
};

// WorldTest in flight, as the app runs it headless: launched, then moved on between the frames
// that are drawn, over six seconds of flight and again.
struct Flight {
  benchfolder::DataFolder data;  // the sandbox loads and saves the player's record
  Flight() {
    engine::Log::SetStderr(false);
    content::AudioAssets();  // its sounds made before anything is timed
    engine::AudioClip::WaitUntilMade();
    engine::Screen::SetSize(W, H);
    content::RegisterScenes(runtime.engine().Scenes());
    Launch();
  }
  void Launch() {
    runtime.engine().Scenes().LoadSceneNow(content::WORLD_TEST_SCENE, engine::LoadSceneMode::Single);
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60);
    engine::Input::SetAxis("Jump", 1);
    runtime.Frame(1.0f / 60);
    engine::Input::SetAxis("Jump", 0);
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60);  // in the air
    frames = 0;
  }
  void Next() {
    for (int i = 0; i < 4; ++i) runtime.Frame(1.0f / 60);
    if ((frames += 4) >= 360) Launch();
  }
  engine::Runtime runtime;
  int frames = 0;
};

// Screens' worth of pixels per frame: the mean over the frames drawn, and the most of any.
void BM_WorldTestFlightFrameDrawing(benchmark::State& state) {
  Flight flight;
  Counting device;
  const double screen = static_cast<double>(W) * H;
  double filled = 0, blended = 0, most = 0, triangles = 0, calls = 0, drawn = 0;
  for (auto _ : state) {
    engine::SceneRenderer::Render(device);
    device.inner.ReadPixels();  // the frame is drawn, as a screenshot would have it
    state.PauseTiming();
    filled += device.pixels / screen;
    blended += device.blendedPixels / screen;
    most = std::max(most, device.pixels / screen);
    triangles += static_cast<double>(device.triangles);
    calls = std::max(calls, static_cast<double>(device.calls));
    ++drawn;
    flight.Next();
    state.ResumeTiming();
  }
  state.counters["triangles"] = triangles / drawn;
  benchgoals::Report(state, "draw_calls", calls, 40);
  benchgoals::Report(state, "screens_filled", filled / drawn, 1.6);
  state.counters["screens_filled_most"] = most;
  state.counters["screens_blended"] = blended / drawn;
}
BENCHMARK(BM_WorldTestFlightFrameDrawing)->Unit(benchmark::kMillisecond)->Iterations(180);

}  // namespace
