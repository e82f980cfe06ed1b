// Cost of drawing a busy frame offscreen at 1280 x 720 (2,000 sprites, a 200-point spline shape,
// 200 particles, 50 labels) against the floor: the same triangles handed to SDL directly, in the
// same calls with the same textures and blending. Both must draw the same picture, or the
// benchmark fails.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

// The recorder, the offscreen device and the bare SDL surface must all share this size, since the
// two pictures are compared pixel by pixel.
constexpr int W = 1280, H = 720;

// The busy scene, the same each time it is built: positions, angles and colours come from the loop
// index, with nothing random. `runtime` must stay declared before `engine`, which is a reference
// taken from it.
struct World {
  engine::Runtime runtime{engine::RuntimeDef::EngineOnly()};
  engine::Engine& engine = runtime.engine();
  World() {
    engine.Scenes().Register(0, "Bench", [](engine::Scene& s) {
      auto& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({0, 0, -10});
      cam.AddComponent<engine::Camera>().SetOrthographicSize(10);
      auto rect = engine::Sprite::Rect({40, 40});
      auto disc = engine::Sprite::Circle(40);
      for (int i = 0; i < 2000; ++i) {
        auto& o = s.CreateObject("Sprite");
        // The remainders scatter the sprites over x from -17 up to 17 and y from -9.5 up to 9.5.
        // Sprite 5 gets x = 36.55 mod 34 - 17 = -14.45 and y = 15.85 - 9.5 = 6.35.
        o.transform().SetPosition({std::fmod(i * 7.31f, 34.0f) - 17, std::fmod(i * 3.17f, 19.0f) - 9.5f, 0});
        o.transform().SetRotation(i * 13.0f);
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = i % 4 == 0 ? disc : rect;
        sr.color = engine::Color{(i % 7) / 7.0f, (i % 5) / 5.0f, 0.6f, 0.9f};
      }
      auto& ground = s.CreateObject("Ground").AddComponent<engine::SpriteShape>();
      auto& spline = ground.spline();
      // A closed ring of points, 2.2 times wider than high, whose radius swings between 5.4 and
      // 6.6 in nine waves. Point 0 lies at (13.2, 0).
      for (int i = 0; i < 200; ++i) {
        float a = 2 * engine::PI * i / 200;
        float r = 6 + 0.6f * std::sin(a * 9);
        spline.InsertPointAt(i, {std::cos(a) * r * 2.2f, std::sin(a) * r});
        spline.SetTangentMode(i, engine::TangentMode::Continuous);
        // The tangent follows the direction of travel round the ring and leaves out the waves.
        // Left is the negative of right, so the curve runs through each point without a corner.
        engine::Vec2 t{-std::sin(a) * 0.3f, std::cos(a) * 0.15f};
        spline.SetRightTangent(i, {t.x, t.y});
        spline.SetLeftTangent(i, {-t.x, -t.y});
      }
      ground.splineDetail = 4;
      auto& smoke = s.CreateObject("Smoke").AddComponent<engine::ParticleEmitter>();
      // No steady emission, no speed and a lifetime of a million seconds: the count stays at the
      // 200 emitted below, however many frames are drawn.
      smoke.rateOverTime = 0;
      smoke.settings.lifetime = 1e6f;
      smoke.settings.startSpeed = 0;
      smoke.settings.startSize = 0.4f;
      smoke.settings.startColor = {0.8f, 0.8f, 0.8f, 0.6f};
      smoke.Emit(200);
      auto& canvasObj = s.CreateObject("Canvas");
      canvasObj.AddComponent<engine::Canvas>();
      for (int i = 0; i < 50; ++i) {
        auto& lo = s.CreateObject("Label", &canvasObj);
        // Five columns, 380 apart, and ten rows, 100 apart. Label 7 is in column 2, row 1, so its
        // position is (960, -130).
        engine::RectTransform::Require(lo).Place({0, 1}, {360, 40}, {200.0f + (i % 5) * 380, -30.0f - (i / 5) * 100});
        auto& label = lo.AddComponent<engine::TextLabel>();
        label.SetText("Label " + std::to_string(i) + ": 12345");
        label.SetFontSize(30);
        label.color = engine::Color{1, 1, 0.8f, 1};
      }
    });
    engine.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
    // A frame of zero length runs the scene once without advancing its time.
    engine.Frame(0.0f);
    // The particles sit where they were emitted; spread them over the view.
    for (auto* r : engine::Renderer::Visible())
      if (auto* e = dynamic_cast<engine::ParticleEmitter*>(r)) {
        // `Particles()` gives only const access, so the cast is what lets the emitter's own
        // particles be moved. Only positions change, never the count.
        auto& ps = const_cast<std::vector<engine::Particle>&>(e->Particles());
        for (std::size_t i = 0; i < ps.size(); ++i) ps[i].position = {std::fmod(i * 1.7f, 30.0f) - 15, std::fmod(i * 0.9f, 16.0f) - 8};
      }
  }
};

// Keeps every call a frame hands to the device.
class Recorder : public engine::RenderDevice {
 public:
  // The vertices and indices are copied because the spans passed in own nothing. The texture is
  // only pointed to, so the scene must outlive the recording.
  struct Call {
    const engine::Texture* texture;
    engine::Blend blend;
    std::vector<engine::DeviceVertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Call> recorded;
  int calls = 0;
  int Width() const override { return W; }
  int Height() const override { return H; }
  // The colour is not recorded, so whoever replays the calls has to supply the background.
  void Clear(engine::Color) override {}
  void DrawTriangles(const engine::Texture* t, std::span<const engine::DeviceVertex> v, std::span<const int> idx,
                     engine::Blend blend) override {
    ++calls;
    recorded.push_back({t, blend, {v.begin(), v.end()}, {idx.begin(), idx.end()}});
  }
  void Present() override {}
  engine::FrameImage ReadPixels() override { return {}; }
  int DrawCalls() const override { return calls; }
};

// The floor: the recorded calls on a bare SDL software renderer.
struct Direct {
  // The software renderer draws into this surface without owning it, so the surface is made first
  // and freed last.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::map<const engine::Texture*, SDL_Texture*> textures;
  const Recorder& rec;
  explicit Direct(const Recorder& r) : rec(r) {
    for (const Recorder::Call& c : rec.recorded) {
      // Calls without a texture need no upload, and a texture shared by several calls is uploaded
      // once, before any timing.
      if (!c.texture || textures.count(c.texture)) continue;
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         c.texture->Width(), c.texture->Height());
      SDL_UpdateTexture(t, nullptr, c.texture->Pixels().data(), c.texture->Width() * 4);
      textures[c.texture] = t;
    }
  }
  ~Direct() {
    for (auto& [tex, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Frame(engine::Color background) {
    const engine::Color32 b = engine::Color32::From(background);
    // The draw blend mode is renderer state and may be left over from the previous frame's
    // untextured calls.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer);
    for (const Recorder::Call& c : rec.recorded) {
      const SDL_BlendMode mode = c.blend == engine::Blend::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      // `at` relies on the constructor having seen every recorded call: the recording must not
      // gain textures after this object is made.
      SDL_Texture* t = c.texture ? textures.at(c.texture) : nullptr;
      // SDL takes the blend mode from the texture when there is one, and otherwise from the
      // renderer's draw state.
      if (t)
        SDL_SetTextureBlendMode(t, mode);
      else
        SDL_SetRenderDrawBlendMode(renderer, mode);
      // The cast needs `DeviceVertex` to have exactly the memory layout of `SDL_Vertex`: position,
      // colour, texture coordinate.
      SDL_RenderGeometry(renderer, t, reinterpret_cast<const SDL_Vertex*>(c.vertices.data()),
                         static_cast<int>(c.vertices.size()), c.indices.data(), static_cast<int>(c.indices.size()));
    }
    // SDL queues render commands; flushing makes the drawing happen within this call.
    SDL_RenderFlush(renderer);
  }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(W) * H);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
    return px;
  }
};

// Averages `reps` calls in each of five rounds and returns the lowest average, which drops rounds
// slowed by other work. `reps` must be above zero.
template <class F>
double SecondsPer(F fn, int reps) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps);
  }
  return best;
}

// One frame through the scene renderer and the offscreen device; reports ms per frame, the
// draw calls, and the ratio to the direct floor (goal: at most 1.3).
void BM_RenderBusyFrameOffscreen(benchmark::State& state) {
  // Declaration order matters: `direct` refers to `rec`, and `rec` points at textures of the scene
  // in `w`, so they must be destroyed in reverse.
  World w;
  engine::OffscreenDevice dev(W, H);
  auto flush = [&] {
    engine::SceneRenderer::Render(dev);
    dev.ReadPixels();  // makes sure the frame is drawn, as a screenshot would
  };
  // This loop feeds only the library's own time; the counters below come from the separate rounds.
  for (auto _ : state) flush();
  Recorder rec;
  engine::SceneRenderer::Render(rec);
  Direct direct(rec);
  const engine::Color background = engine::Camera::Main()->backgroundColor;
  // Reads the pixels back as `flush` does, so both sides of the ratio pay for that copy.
  auto directFrame = [&] {
    direct.Frame(background);
    benchmark::DoNotOptimize(direct.Pixels());
  };
  // The same calls give the same picture.
  flush();
  direct.Frame(background);
  // The comparison is exact: one differing pixel fails the benchmark before any ratio is reported.
  if (dev.ReadPixels().pixels != direct.Pixels()) {
    state.SkipWithError("the engine's frame and the floor's differ: they did not draw the same");
    return;
  }
  // Alternate the two so a busy machine slows both alike; keep the best round of each.
  double ours = 1e9, floor = 1e9;
  // Four rounds of five times five frames: 100 frames timed for each side.
  for (int round = 0; round < 4; ++round) {
    ours = std::min(ours, SecondsPer(flush, 5));
    floor = std::min(floor, SecondsPer(directFrame, 5));
  }
  state.counters["ms_per_frame"] = ours * 1000;
  state.counters["direct_ms"] = floor * 1000;
  state.counters["draw_calls"] = rec.calls;
  benchgoals::Ratio(state, ours / floor, 1.3);
}
BENCHMARK(BM_RenderBusyFrameOffscreen)->Unit(benchmark::kMillisecond);

// The engine side alone (ordering, geometry, batching) without rasterising.
void BM_BuildBusyFrame(benchmark::State& state) {
  World w;
  Recorder rec;
  for (auto _ : state) {
    // Without this the recording would grow by a whole frame each iteration. The time still
    // includes the recorder's copying of vertices and indices.
    rec.recorded.clear();
    rec.calls = 0;
    engine::SceneRenderer::Render(rec);
    benchmark::DoNotOptimize(rec.recorded.size());
  }
}
BENCHMARK(BM_BuildBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
