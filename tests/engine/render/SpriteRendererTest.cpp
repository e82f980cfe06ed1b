// Sprite sizes, world bounds of rotated and scaled sprites, and procedural geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/Triangulate.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

class SpriteRendererTest : public testsupport::EngineTest {};

float Area(const engine::SpriteGeometry& g) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Vec2 p = g.positions[g.indices[i]], q = g.positions[g.indices[i + 1]], r = g.positions[g.indices[i + 2]];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}

TEST_F(SpriteRendererTest, TiltedSpriteBoundsAreTheProjectedRectangle) {
  auto& o = EmptyScene().CreateObject("Wing");
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(sr.Bounds().Empty());
  sr.sprite = engine::Sprite::Rect({300, 80}, 100);  // 3 x 0.8 world units
  o.transform().SetPosition({4, -2, 0});
  for (float deg : {0.0f, 15.0f, 45.0f, 90.0f, 130.0f, -60.0f}) {
    SCOPED_TRACE(deg);
    o.transform().SetRotation(deg);
    float th = deg * engine::DEG2RAD;
    auto b = sr.Bounds();
    EXPECT_NEAR(b.Size().x, 3 * std::abs(std::cos(th)) + 0.8f * std::abs(std::sin(th)), 1e-4f);
    EXPECT_NEAR(b.Size().y, 3 * std::abs(std::sin(th)) + 0.8f * std::abs(std::cos(th)), 1e-4f);
    EXPECT_NEAR(b.Center().x, 4, 1e-4f);
    EXPECT_NEAR(b.Center().y, -2, 1e-4f);
  }
}

TEST_F(SpriteRendererTest, BoundsFollowScaleParentsAndPivot) {
  auto& s = EmptyScene();
  auto& parent = s.CreateObject("Parent");
  parent.transform().SetLocalScale({2, 3, 1});
  parent.transform().SetPosition({1, 1, 0});
  auto& child = s.CreateObject("Child", &parent);
  child.transform().SetLocalPosition({0, 0, 0});
  engine::SpriteDef d;
  d.size = {100, 100};
  d.pivot = {0, 0};  // bottom-left corner at the object's position
  auto& sr = child.AddComponent<engine::SpriteRenderer>();
  sr.sprite = engine::Sprite::Create(d);
  auto b = sr.Bounds();
  EXPECT_NEAR(b.min.x, 1, 1e-5f);
  EXPECT_NEAR(b.min.y, 1, 1e-5f);
  EXPECT_NEAR(b.max.x, 3, 1e-5f);
  EXPECT_NEAR(b.max.y, 4, 1e-5f);
  sr.flipX = true;  // mirrored about the pivot
  EXPECT_NEAR(sr.Bounds().min.x, -1, 1e-5f);
}

TEST_F(SpriteRendererTest, ProceduralShapesCoverTheirArea) {
  struct Case {
    engine::SpriteKind kind;
    float expected;  // area in world units² of a 2 x 1 sprite
  } cases[] = {
      {engine::SpriteKind::Rect, 2.0f},
      {engine::SpriteKind::Circle, engine::PI * 1.0f * 0.5f},            // ellipse with radii 1 and 0.5
      {engine::SpriteKind::Capsule, 1.0f + engine::PI * 0.25f},           // 1 x 1 middle + a disc of radius 0.5
      {engine::SpriteKind::RoundedRect, 2.0f - (4 - engine::PI) * 0.04f},  // corners of radius 0.2
      {engine::SpriteKind::Gradient, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::SpriteDef d;
    d.kind = c.kind;
    d.size = {200, 100};
    d.cornerRadius = 20;
    d.segments = 32;
    d.stops = {{0.6f, engine::Color{0, 0, 1, 1}}, {0.2f, engine::Color{1, 0, 0, 1}}};
    auto sprite = engine::Sprite::Create(d);
    EXPECT_NEAR(Area(sprite->WorldGeometry()), c.expected, c.expected * 0.01f);
  }
}

TEST_F(SpriteRendererTest, GradientBandsRunThroughTheStopsInOrder) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  d.size = {100, 100};
  d.pixelsPerUnit = 100;
  d.pivot = {0, 0};
  d.stops = {{1.0f, engine::Color{0, 0, 1, 1}}, {0.0f, engine::Color{1, 0, 0, 1}}};  // sorted on creation
  auto g = engine::Sprite::Create(d)->WorldGeometry();
  // The vertex at the bottom takes the first stop's colour, the top the last one's.
  for (std::size_t i = 0; i < g.positions.size(); ++i) {
    if (g.positions[i].y == 0) {
      EXPECT_EQ(g.colors[i], (engine::Color{1, 0, 0, 1}));
    }
    if (g.positions[i].y == 1) {
      EXPECT_EQ(g.colors[i], (engine::Color{0, 0, 1, 1}));
    }
  }
}

TEST_F(SpriteRendererTest, BadDefinitionsFallBackToAPlainRectWithAWarning) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Polygon;
  d.points = {{0, 0}, {1, 1}};
  d.size = {0, -3};
  d.name = "broken";
  auto s = engine::Sprite::Create(d);
  EXPECT_EQ(s->Def().kind, engine::SpriteKind::Rect);
  EXPECT_EQ(s->Size(), (Vec2{1, 1}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sprite \"broken\": size must be positive; using 1 x 1"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sprite \"broken\": a polygon needs at least 3 points; drawn as a rect"), 1);
}

TEST(Triangulate, ConcaveOutlinesInEitherWindingFillExactlyTheirArea) {
  // An L shape and a comb: reflex corners must not produce triangles outside the outline.
  std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},
      {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
  };
  // A long ridge of sharp peaks and flat stretches (hundreds of reflex and collinear corners).
  std::vector<Vec2> ridge{{400, 0}};
  for (int k = 400; k >= 0; --k)
    ridge.push_back({float(k), std::max(2.0f, 6 + 4 * (1 - 2 * std::abs(std::sin(k * 0.13f))))});
  ridge.push_back({0, 0});
  shapes.push_back(ridge);
  for (auto shape : shapes) {
    for (int pass = 0; pass < 2; ++pass) {
      auto idx = engine::Triangulate(shape);
      ASSERT_LE(idx.size(), (shape.size() - 2) * 3);  // collinear leftovers add no triangle
      engine::SpriteGeometry g;
      g.positions = shape;
      g.indices = idx;
      const float outline = std::abs(engine::SignedArea2(shape)) * 0.5f;
      EXPECT_NEAR(Area(g), outline, 1e-4f + 1e-6f * outline);  // float sums over hundreds of triangles
      std::reverse(shape.begin(), shape.end());
    }
  }
  EXPECT_TRUE(engine::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
}

}  // namespace
