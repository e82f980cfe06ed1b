// The cheaper frame: what opaque drawing covers, the parts of large renderers left out under it,
// blending only where it is needed, and renderers off the screen left out, all without changing
// the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Coverage.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;
constexpr int W = 640, H = 360;

// Hands every call to an offscreen device and counts what it was given.
class Counting : public engine::RenderDevice {
 public:
  engine::OffscreenDevice inner{W, H};
  int opaqueCalls = 0, blendedCalls = 0;
  long long triangles = 0;
  double area = 0;  ///< pixels of the triangles (off-screen parts too)
  int Width() const override { return W; }
  int Height() const override { return H; }
  void Clear(engine::Color c) override {
    opaqueCalls = blendedCalls = 0;
    triangles = 0;
    area = 0;
    inner.Clear(c);
  }
  void DrawTriangles(const engine::Texture* t, std::span<const engine::DeviceVertex> v, std::span<const int> idx,
                     engine::Blend blend) override {
    (blend == engine::Blend::Opaque ? opaqueCalls : blendedCalls)++;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
      ++triangles;
    }
    inner.DrawTriangles(t, v, idx, blend);
  }
  void Present() override {}
  engine::FrameImage ReadPixels() override { return inner.ReadPixels(); }
  int DrawCalls() const override { return opaqueCalls + blendedCalls; }
};

class DrawingCostTest : public testsupport::EngineTest {
 protected:
  DrawingCostTest() { FreshScene(); }
  /// An empty scene with the camera: 10 units high, 17.8 wide, centred on the origin.
  void FreshScene() {
    scene = &EmptyScene();
    auto& cam = scene->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetOrthographicSize(5);
  }
  engine::SpriteRenderer& Add(std::shared_ptr<const engine::Sprite> sprite, engine::Color color, int order,
                              Vec2 at = {}) {
    auto& o = scene->CreateObject("Sprite");
    o.transform().SetPosition({at, 0});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.color = color;
    r.sortingOrder = order;
    return r;
  }
  // A landscape of the kind the game draws: a sky larger than the view, a see-through haze over
  // it, and two ridges in front, the nearer drawn last.
  void Landscape(float ridgeAlpha = 1) {
    engine::SpriteDef sky;
    sky.kind = engine::SpriteKind::Gradient;
    sky.size = {19, 11};  // a little more than the view
    sky.pixelsPerUnit = 1;
    sky.stops = {{0, engine::Color::Bytes(214, 236, 246)}, {1, engine::Color::Bytes(52, 112, 196)}};
    Add(engine::Sprite::Create(sky), {}, 0);
    engine::SpriteDef haze = sky;
    haze.size = {19, 6};
    haze.stops = {{0, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 0.3f}}, {1, {1, 1, 1, 0}}};
    Add(engine::Sprite::Create(haze), {}, 1, {0, 1});
    for (int i = 0; i < 2; ++i) {
      engine::SpriteDef ridge;
      ridge.kind = engine::SpriteKind::Polygon;
      ridge.size = {40, 8};
      ridge.pixelsPerUnit = 1;
      ridge.points = {{40, 0}};
      for (int k = 40; k >= 0; --k)
        ridge.points.push_back({float(k), 4 + 2.5f * std::sin(k * (0.7f + 0.4f * i) + i) - 1.5f * i});
      ridge.points.push_back({0, 0});
      const engine::Color c = i == 0 ? engine::Color::Bytes(142, 162, 204) : engine::Color::Bytes(118, 170, 128);
      Add(engine::Sprite::Create(ridge), c.WithAlpha(ridgeAlpha), 2 + i, {0, -4.5f});
    }
  }
  engine::Scene* scene = nullptr;
};

// Pixels of which a channel differs by more than `by`.
int Differing(const engine::FrameImage& a, const engine::FrameImage& b, int by) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff)) > by) {
        ++n;
        break;
      }
  return n;
}

// Pixels deep inside a flat area of `whole` (the two rings around them alike) that come out
// otherwise in `cut`: where two cut triangles of one mesh meet, a seam would show what is behind.
int SeamPixels(const engine::FrameImage& cut, const engine::FrameImage& whole) {
  constexpr int R = 2, BY = 8;
  int n = 0;
  for (int y = R; y < whole.height - R; ++y)
    for (int x = R; x < whole.width - R; ++x) {
      const std::uint32_t c = whole.At(x, y);
      bool flat = true;
      for (int dy = -R; dy <= R && flat; ++dy)
        for (int dx = -R; dx <= R && flat; ++dx) flat = whole.At(x + dx, y + dy) == c;
      if (!flat) continue;
      for (int shift : {0, 8, 16})
        if (std::abs(int((cut.At(x, y) >> shift) & 0xff) - int((c >> shift) & 0xff)) > BY) {
          ++n;
          break;
        }
    }
  return n;
}

TEST_F(DrawingCostTest, WhatOpaqueRidgesCoverIsLeftOutAndThePictureStaysTheSame) {
  Landscape();
  Frames(1);
  Counting cut;
  engine::SceneRenderer::Render(cut);
  // The same landscape with ridges a hair short of opaque (their pixels come out the same):
  // nothing counts as covered, so everything is drawn whole.
  FreshScene();
  Landscape(0.999f);
  Frames(1);
  Counting whole;
  engine::SceneRenderer::Render(whole);

  EXPECT_GT(whole.area - cut.area, 0.3 * W * H) << "the sky under the ridges and the far ridge under the near one";
  EXPECT_GT(cut.opaqueCalls, 0) << "the sky and the ridges need no blending";
  // A cut gradient's corners take its colours to the nearest of 255 levels, and a cut edge may
  // move a pixel of the edge it lies on; nothing more changes.
  const auto a = cut.ReadPixels(), b = whole.ReadPixels();
  EXPECT_LT(Differing(a, b, 1), W * H / 1000);
  EXPECT_EQ(SeamPixels(a, b), 0);
}

TEST_F(DrawingCostTest, ACutMeshOpensNoSeamBetweenItsTriangles) {
  // A red backdrop, a many-sided shape over it whose long thin triangles cross many strips, and
  // a low block in front: some triangles reach the covered rows, their neighbours do not, and
  // each pair shares an edge.
  auto build = [&](float alpha) {
    FreshScene();
    Add(engine::Sprite::Rect({19, 11}, 1), {1, 0, 0, 1}, 0);
    engine::SpriteDef shape;
    shape.kind = engine::SpriteKind::Polygon;
    shape.size = {16, 9};
    shape.pixelsPerUnit = 1;
    for (int k = 0; k < 23; ++k) {
      const float t = k * 6.2831853f / 23;
      shape.points.push_back({8 + 7.9f * std::cos(t), 4.5f + 4.4f * std::sin(t)});
    }
    Add(engine::Sprite::Create(shape), engine::Color::Bytes(142, 162, 204).WithAlpha(alpha), 1);
    Add(engine::Sprite::Rect({10, 2}, 1), engine::Color::Bytes(118, 170, 128).WithAlpha(alpha), 2, {-1, -3.3f});
    Frames(1);
  };
  build(1);
  Counting cut;
  engine::SceneRenderer::Render(cut);
  build(0.999f);
  Counting whole;
  engine::SceneRenderer::Render(whole);
  ASSERT_LT(cut.area, whole.area) << "the backdrop and the shape are cut";
  EXPECT_EQ(SeamPixels(cut.ReadPixels(), whole.ReadPixels()), 0);
}

TEST_F(DrawingCostTest, OnlySeeThroughOrTexturedDrawingIsBlended) {
  auto rect = engine::Sprite::Rect({100, 100});
  struct Case {
    const char* name;
    engine::Color color;
    bool opaque;
  } cases[] = {{"opaque", {0.2f, 0.4f, 0.6f, 1}, true}, {"translucent", {0.2f, 0.4f, 0.6f, 0.5f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshScene();
    Add(rect, c.color, 0);
    Frames(1);
    Counting dev;
    engine::SceneRenderer::Render(dev);
    EXPECT_EQ(dev.opaqueCalls, c.opaque ? 1 : 0);
    EXPECT_EQ(dev.blendedCalls, c.opaque ? 0 : 1);
  }
  FreshScene();
  engine::SpriteDef textured;
  textured.kind = engine::SpriteKind::Texture;
  textured.texture = engine::Texture::Solid(4, 4, {1, 1, 1, 1});
  Add(engine::Sprite::Create(textured), {}, 0);
  Frames(1);
  Counting dev;
  engine::SceneRenderer::Render(dev);
  EXPECT_EQ(dev.blendedCalls, 1) << "a texture may hold see-through texels";
}

TEST_F(DrawingCostTest, RenderersOffTheScreenAreNotDrawnButGrownParticlesAre) {
  Add(engine::Sprite::Rect({100, 100}), {}, 0, {20, 0});  // right of the view
  auto& o = scene->CreateObject("Smoke");
  o.transform().SetPosition({10, 0, 0});  // just off the right edge, 8.9 units from the centre
  auto& smoke = o.AddComponent<engine::ParticleEmitter>();
  smoke.rateOverTime = 0;
  smoke.settings.startSpeed = 0;
  smoke.settings.lifetime = 100;
  smoke.settings.startSize = 1;
  smoke.settings.sizeOverLifetime.keys = {{0, 4}, {1, 4}};  // drawn 4 units across: reaches into view
  smoke.Emit(1);
  Frames(1);
  EXPECT_GE(smoke.Bounds().Size().x, 4);
  Counting dev;
  auto stats = engine::SceneRenderer::Render(dev);
  EXPECT_EQ(stats.renderers, 1) << "the sprite is left out";
  EXPECT_GT(dev.triangles, 0) << "the grown particle shows";
}

TEST(Coverage, CountsOnlyRowsEveryLineThroughAStripCrosses) {
  engine::Coverage c(320);  // strips of 10 pixels
  // A ridge over strips 0..9: its top falls from y 20 to y 40 (rows grow downwards), its
  // bottom at 100. A C open to the right over strips 20..21: lines through its opening cross
  // the outline four times.
  c.AddOutline(std::vector<Vec2>{{0, 100}, {0, 20}, {100, 40}, {100, 100}});
  c.AddOutline(
      std::vector<Vec2>{{200, 100}, {200, 10}, {220, 10}, {220, 30}, {205, 30}, {205, 50}, {220, 50}, {220, 100}});
  float top = 0, bottom = 0;
  ASSERT_TRUE(c.Span(0, top, bottom));
  EXPECT_NEAR(top, 22 + engine::Coverage::MARGIN, 0.01f) << "the lowest top across the strip";
  EXPECT_NEAR(bottom, 100 - engine::Coverage::MARGIN, 0.01f);
  ASSERT_TRUE(c.Span(9, top, bottom));
  EXPECT_NEAR(top, 40 + engine::Coverage::MARGIN, 0.01f);
  EXPECT_FALSE(c.Span(10, top, bottom)) << "not spanned whole";
  EXPECT_FALSE(c.Span(20, top, bottom)) << "the C's opening reaches into it";
  EXPECT_FALSE(c.Span(21, top, bottom));
  EXPECT_FALSE(c.Span(31, top, bottom));
}

}  // namespace
