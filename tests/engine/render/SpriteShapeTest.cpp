// Spline tessellation, the filled shape and the collider outline derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Triangulate.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::TangentMode;
using engine::Vec2;
using engine::Vec3;

bool OnOutline(const std::vector<Vec2>& outline, Vec2 p) {
  return std::any_of(outline.begin(), outline.end(), [&](Vec2 q) { return Vec2::Distance(p, q) < 1e-5f; });
}

// A terrain-like block: flat bottom, broken top corners with horizontal tangents, smooth bumps.
void BuildBlock(engine::Spline& s, float h, float t, std::vector<float> ys) {
  s.Clear();
  s.InsertPointAt(0, {-h, -h});
  s.InsertPointAt(1, {-h, 0});
  s.InsertPointAt(2, {h, 0});
  s.InsertPointAt(3, {h, -h});
  float w = 2 * h / (ys.size() + 1);
  for (std::size_t k = 0; k < ys.size(); ++k) s.InsertPointAt(int(k) + 2, {-h + (k + 1) * w, ys[k]});
  int last = int(ys.size()) + 2;
  s.SetTangentMode(1, TangentMode::Broken);
  s.SetRightTangent(1, {t, 0});
  s.SetLeftTangent(1, {0, -t});
  s.SetTangentMode(last, TangentMode::Broken);
  s.SetRightTangent(last, {0, -t});
  s.SetLeftTangent(last, {-t, 0});
  for (int i = 2; i < last; ++i) {
    Vec2 p = s.GetPosition(i - 1).xy(), n = s.GetPosition(i + 1).xy();
    s.SetTangentMode(i, TangentMode::Continuous);
    s.SetLeftTangent(i, Vec3((p - n).Normalized() * t));
    s.SetRightTangent(i, Vec3((n - p).Normalized() * t));
  }
}

class SpriteShapeTest : public testsupport::EngineTest {};

TEST(Spline, TessellationPassesThroughEveryControlPoint) {
  engine::Spline s;
  BuildBlock(s, 20, 10.0f / 3, {0.7f, -0.4f, 0.9f});
  ASSERT_EQ(s.GetPointCount(), 7);
  auto outline = s.Tessellate(16);
  for (int i = 0; i < s.GetPointCount(); ++i) EXPECT_TRUE(OnOutline(outline, s.GetPosition(i).xy())) << i;
  // Linear-to-linear segments are straight: the bottom edge adds no samples.
  EXPECT_EQ(outline.front(), (Vec2{-20, -20}));
  EXPECT_EQ(outline.back(), (Vec2{20, -20}));
  // Curved segments get the asked-for detail: 4 curved top segments, 2 curved side segments.
  EXPECT_EQ(outline.size(), 7u + 6u * 15u);
}

TEST(Spline, BrokenTangentsMakeACornerContinuousOnesStaySmooth) {
  // One point between two neighbours, with tangents pointing up on both sides.
  auto directions = [](TangentMode mode) {
    engine::Spline s;
    s.closed = false;
    s.InsertPointAt(0, {-4, 0});
    s.InsertPointAt(1, {0, 0});
    s.InsertPointAt(2, {4, 0});
    s.SetTangentMode(1, mode);
    s.SetLeftTangent(1, {-1, 2});  // incoming curve arrives from above-left
    s.SetRightTangent(1, {1, 2});  // outgoing curve leaves towards above-right
    auto pts = s.Tessellate(32);
    auto mid = std::find(pts.begin(), pts.end(), Vec2{0, 0});
    Vec2 in = (*mid - *(mid - 1)).Normalized(), out = (*(mid + 1) - *mid).Normalized();
    return std::pair{in, out};
  };
  auto [inB, outB] = directions(TangentMode::Broken);
  // Broken: the curve comes down into the point and leaves upwards: a sharp corner.
  EXPECT_LT(inB.y, -0.5f);
  EXPECT_GT(outB.y, 0.5f);
  auto [inC, outC] = directions(TangentMode::Continuous);
  // Continuous: the left tangent mirrors the right one; the curve passes through smoothly.
  EXPECT_GT(Vec2::Dot(inC, outC), 0.99f);
  auto [inL, outL] = directions(TangentMode::Linear);
  EXPECT_EQ(inL, (Vec2{1, 0}));
  EXPECT_EQ(outL, (Vec2{1, 0}));
}

TEST_F(SpriteShapeTest, ColliderOffsetPushesTheOutlineAlongItsNormals) {
  auto& shape = EmptyScene().CreateObject("Block").AddComponent<engine::SpriteShape>();
  auto& s = shape.spline();
  // A 4 x 2 rectangle, clockwise this time: the offset must still point outwards.
  s.InsertPointAt(0, {-2, -1});
  s.InsertPointAt(1, {-2, 1});
  s.InsertPointAt(2, {2, 1});
  s.InsertPointAt(3, {2, -1});
  EXPECT_EQ(shape.ColliderOutline(), shape.Outline());
  shape.SetColliderOffset(0.5f);
  auto c = shape.ColliderOutline();
  ASSERT_EQ(c.size(), 4u);
  std::vector<Vec2> expected{{-2.5f, -1.5f}, {-2.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, -1.5f}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(c[i].y, expected[i].y, 1e-5f);
  }
  shape.SetColliderOffset(-0.25f);
  EXPECT_NEAR(std::abs(engine::SignedArea2(shape.ColliderOutline())) * 0.5f, 3.5f * 1.5f, 1e-4f);

  // World points follow the object.
  shape.transform().SetPosition({10, 5, 0});
  auto w = shape.WorldColliderOutline();
  EXPECT_NEAR(w[0].x, 10 - 1.75f, 1e-5f);
  EXPECT_NEAR(w[0].y, 5 - 0.75f, 1e-5f);
}

TEST_F(SpriteShapeTest, RebuildsOnDemandAndTellsThePhysicsSeam) {
  auto& shape = EmptyScene().CreateObject("Block").AddComponent<engine::SpriteShape>();
  int rebuilt = 0;
  engine::Subscription<engine::SpriteShape&> sub(engine::SpriteShape::OutlineRebuilt(),
                                                  [&](engine::SpriteShape& s) { rebuilt += &s == &shape; });
  BuildBlock(shape.spline(), 20, 10.0f / 3, {0.5f, -0.5f, 0.25f});
  shape.Rebuild();
  EXPECT_EQ(rebuilt, 1);
  shape.Rebuild();  // nothing changed
  Frames(2);
  EXPECT_EQ(rebuilt, 1);
  shape.SetColliderOffset(0.2f);
  Frames(1);  // picked up by the frame
  EXPECT_EQ(rebuilt, 2);
  shape.spline().SetPosition(3, {0, 1.5f});
  EXPECT_TRUE(OnOutline(shape.Outline(), {0, 1.5f}));
  EXPECT_EQ(rebuilt, 3);
  auto b = shape.Bounds();
  EXPECT_NEAR(b.min.x, -20, 1e-4f);
  EXPECT_NEAR(b.max.y, 1.5f, 1e-4f);
}

TEST_F(SpriteShapeTest, TheTopBandReachesSquareIntoTheCorners) {
  auto& scene = EmptyScene();
  auto& cam = scene.CreateObject("Cam");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().SetOrthographicSize(2);  // 180 px per unit on 1280 x 720
  auto& shape = scene.CreateObject("Slab").AddComponent<engine::SpriteShape>();
  shape.fillColor = engine::Color::Bytes(120, 80, 40);
  shape.edgeColor = engine::Color::Bytes(40, 200, 60);
  shape.edgeHeight = 0.35f;
  auto& s = shape.spline();
  s.InsertPointAt(0, {-2, -1});
  s.InsertPointAt(1, {-2, 1});
  s.InsertPointAt(2, {2, 1});
  s.InsertPointAt(3, {2, -1});
  engine::OffscreenDevice dev(1280, 720);
  engine::SceneRenderer::Render(dev);
  auto img = dev.ReadPixels();
  auto green = [&](Vec2 world) {
    int x = int(640 + world.x * 180), y = int(360 - world.y * 180);
    return engine::Texture::Unpack(img.At(x, y)).g > 0.7f;
  };
  // Just inside both top corners and at the band's middle: grass; below the band: ground.
  EXPECT_TRUE(green({-1.97f, 0.9f}));
  EXPECT_TRUE(green({1.97f, 0.9f}));
  EXPECT_TRUE(green({-1.97f, 0.7f}));
  EXPECT_TRUE(green({0, 0.8f}));
  EXPECT_FALSE(green({-1.97f, 0.55f}));
  EXPECT_FALSE(green({0, 0.5f}));
}

TEST_F(SpriteShapeTest, TwoShapesMeetingInATroughJoinTheirBandsWithoutAWedge) {
  auto& scene = EmptyScene();
  auto& cam = scene.CreateObject("Cam");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().SetOrthographicSize(2);  // 180 px per unit on 1280 x 720
  // Left and right slabs share the side x = 0; their tops rise away from it.
  const Vec2 outlines[2][4] = {{{-2, -1}, {-2, 1.4f}, {0, 1}, {0, -1}}, {{0, -1}, {0, 1}, {2, 1.4f}, {2, -1}}};
  for (const auto& outline : outlines) {
    auto& shape = scene.CreateObject("Slab").AddComponent<engine::SpriteShape>();
    shape.fillColor = engine::Color::Bytes(120, 80, 40);
    shape.edgeColor = engine::Color::Bytes(40, 200, 60);
    shape.edgeHeight = 0.4f;
    for (int i = 0; i < 4; ++i) shape.spline().InsertPointAt(i, outline[i]);
  }
  engine::OffscreenDevice dev(1280, 720);
  engine::SceneRenderer::Render(dev);
  auto img = dev.ReadPixels();
  // Down the join through the band: grass on every row, on the join and a pixel either side.
  for (int y = int(360 - 0.97f * 180); y <= int(360 - 0.66f * 180); ++y)
    for (int x = 639; x <= 641; ++x) EXPECT_GT(engine::Texture::Unpack(img.At(x, y)).g, 0.7f) << x << "," << y;
  // Below the band, ground.
  EXPECT_LT(engine::Texture::Unpack(img.At(640, int(360 - 0.4f * 180))).g, 0.7f);
}

}  // namespace
