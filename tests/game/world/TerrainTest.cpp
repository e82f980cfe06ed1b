// Terrain blocks: the outline's points and tangents, the collider, the move when the target passes;
// and the double-sided triangle fan of MyMesh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/CreationBatch.h"
#include "engine/core/Noise.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteShape.h"
#include "game/world/MyMesh.h"
#include "game/world/TerrainScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::TangentMode;
using engine::Vec2;
using engine::Vec3;

// The tests build terrain blocks and mesh fans from code and compare the resulting geometry with
// values worked out by hand. Both fixtures create their objects inside a CreationBatch, so the
// scripts see their final fields when they build for the first time. The terrain tests then read
// the spline, cast rays at the collider and move a target to make the block jump ahead. The mesh
// tests run a frame and read back indices and vertices. The terrain outline can be read at once,
// while the jump needs a frame.
class TerrainTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  engine::PhysicsMaterial ground{"Ground", {0.7f, 0.1f}};

  engine::GameObject& Target(Vec2 at) {
    auto& t = scene->CreateObject("Target");
    t.transform().SetPosition({at, 0});
    return t;
  }
  // A block made as a scene load makes it: every field set before its creation hook runs.
  game::TerrainScript& Block(Vec2 at, const std::function<void(game::TerrainScript&)>& set = nullptr) {
    // The batch holds the creation hooks back until it goes out of scope on return. By then the
    // callback has filled in the fields, and the caller receives a block whose outline is already
    // built.
    engine::CreationBatch batch(E());
    auto& o = scene->CreateObject("Block");
    o.transform().SetPosition({at, 0});
    o.AddComponent<engine::SpriteShape>();
    auto& t = o.AddComponent<game::TerrainScript>();
    t.groundMaterial = ground;
    // The default argument leaves the function empty, and calling an empty std::function throws.
    if (set) set(t);
    return t;
  }
  // Expected height of bump k: noise in the range 0 to 1 is scaled by the displacement and lowered
  // by half of it. With displacement 2, a noise value of 0.75 gives 0.5. It reads the block's
  // current offset, so after a move it describes the new outline. The casts come before the
  // division, else 1 / 4 would be 0 and the inner bumps would share one height.
  static float Height(const game::TerrainScript& t, int k) {
    return t.displacement * engine::Noise::Perlin(float(k) / float(t.segments) + t.frequency * t.offset, 0) +
           t.displacement * -0.5f;
  }
  static void ExpectVec(Vec3 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_EQ(got.z, 0) << what;
  }
  // The ray runs from y 50 down to y -50. A miss returns -1000, which no hit can give.
  static float GroundAt(float x) {
    auto hit = engine::Physics::Raycast({x, 50}, {0, -1}, 100);
    return hit ? hit->point.y : -1000;
  }
};

TEST_F(TerrainTest, DefaultBlockHasSevenPointsWithTheirTangents) {
  auto& t = Block({0, 0});
  const engine::Spline& s = t.shape->spline();
  ASSERT_EQ(s.GetPointCount(), 7);
  // Tangents are a third of one step long: 40 / 4 = 10 units per step, so 10 / 3.
  const float tl = 10.0f / 3;
  // The order is bottom left, top left, the three bumps, top right, bottom right. That is segments
  // - 1 bumps and four corners, or segments + 3 points.
  const Vec2 pos[] = {{-20, -20}, {-20, 0}, {-10, Height(t, 1)}, {0, Height(t, 2)}, {10, Height(t, 3)}, {20, 0}, {20, -20}};
  const TangentMode modes[] = {TangentMode::Linear,     TangentMode::Broken,     TangentMode::Continuous,
                               TangentMode::Continuous, TangentMode::Continuous, TangentMode::Broken,
                               TangentMode::Linear};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    ExpectVec(s.GetPosition(i), pos[i], "position");
    EXPECT_EQ(s.GetTangentMode(i), modes[i]);
    if (i >= 2 && i <= 4) {
      EXPECT_NEAR(std::abs(s.GetPosition(i).y), 0, 1.0f);
    }
  }
  // The outline reaches this corner from below and leaves it along the top, so the left tangent
  // points down and the right one sideways. Point 5 is the mirror image.
  ExpectVec(s.GetLeftTangent(1), {0, -tl}, "left tangent 1");
  ExpectVec(s.GetRightTangent(1), {tl, 0}, "right tangent 1");
  ExpectVec(s.GetLeftTangent(5), {-tl, 0}, "left tangent 5");
  ExpectVec(s.GetRightTangent(5), {0, -tl}, "right tangent 5");
  // The bumps: t along the line from the previous point to the next one, mirrored on the left.
  for (int i = 2; i <= 4; ++i) {
    // For point 2 the neighbours are the corner at (-20, 0) and the bump at x 0. The direction
    // thus depends on the next bump's height but not on the point's own.
    Vec2 dir = (pos[i + 1] - pos[i - 1]).Normalized() * tl;
    ExpectVec(s.GetRightTangent(i), dir, "right tangent");
    ExpectVec(s.GetLeftTangent(i), -dir, "left tangent");
  }
  EXPECT_EQ(s.GetLeftTangent(0), Vec3{});
  EXPECT_EQ(s.GetRightTangent(6), Vec3{});
}

TEST_F(TerrainTest, TopCornersStayAtZeroAndTheEdgeWithinHalfTheDisplacement) {
  // The rows mix odd sizes, a step that is not a whole number, a negative offset and one far along
  // the noise.
  struct Case {
    int size, segments;
    float displacement, offset;
  } cases[] = {{40, 4, 2, 0}, {40, 4, 2, 7.3f}, {21, 5, 10, 1}, {100, 20, 100, -3.5f}, {33, 7, 1, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " segments " << c.segments << " offset " << c.offset);
    auto& t = Block({0, 0}, [&](game::TerrainScript& b) {
      b.size = c.size;
      b.segments = c.segments;
      b.displacement = c.displacement;
      b.offset = c.offset;
    });
    const engine::Spline& s = t.shape->spline();
    ASSERT_EQ(s.GetPointCount(), c.segments + 3);
    // The integer division comes before the cast on purpose: size 21 puts the corners at -10 and
    // 10, not at 10.5.
    const float h = float(c.size / 2);
    EXPECT_EQ(s.GetPosition(1).xy(), (Vec2{-h, 0}));
    EXPECT_EQ(s.GetPosition(c.segments + 1).xy(), (Vec2{h, 0}));
    // The step uses the full size, so 21 over 5 segments gives 4.2.
    const float w = float(c.size) / c.segments;
    // Bump k is spline point k + 1, because points 0 and 1 are the two left corners.
    for (int k = 1; k < c.segments; ++k) {
      EXPECT_NEAR(s.GetPosition(k + 1).x, -h + k * w, 1e-3f);
      EXPECT_FLOAT_EQ(s.GetPosition(k + 1).y, Height(t, k));
      // There is no tolerance here, so this also relies on the noise staying within 0 to 1.
      EXPECT_LE(std::abs(s.GetPosition(k + 1).y), c.displacement / 2);
    }
  }
}

TEST_F(TerrainTest, AnOddSizeMakesTheBlockOneUnitNarrower) {
  // 41 / 2 is 20 in whole numbers, and that half size is used on both sides and for the depth.
  auto& t = Block({0, 0}, [](game::TerrainScript& b) { b.size = 41; });
  const engine::Spline& s = t.shape->spline();
  EXPECT_EQ(s.GetPosition(0).xy(), (Vec2{-20, -20}));
  EXPECT_EQ(s.GetPosition(6).xy(), (Vec2{20, -20}));
  // The steps are size / segments all the same, so the last bump sits 0.75 short of the corner.
  EXPECT_NEAR(s.GetPosition(4).x, -20 + 3 * 10.25f, 1e-4f);
  // The tangent is a third of the full step of 10.25, although the corners are 40 apart.
  EXPECT_NEAR(s.GetRightTangent(1).x, 10.25f / 3, 1e-5f);
}

TEST_F(TerrainTest, NoSectionsStillGiveAFiniteSlab) {
  // Both counts must give the outline of a single segment: 1 + 3 points and tangents of 40 / 3.
  for (int segments : {0, -3}) {
    SCOPED_TRACE(segments);
    auto& t = Block({0, 0}, [&](game::TerrainScript& b) { b.segments = segments; });
    const engine::Spline& s = t.shape->spline();
    ASSERT_EQ(s.GetPointCount(), 4);
    const Vec2 pos[] = {{-20, -20}, {-20, 0}, {20, 0}, {20, -20}};
    for (int i = 0; i < 4; ++i) ExpectVec(s.GetPosition(i), pos[i], "corner");
    EXPECT_NEAR(s.GetRightTangent(1).x, 40.0f / 3, 1e-4f);
    // A division by zero segments would show up here as an infinite or NaN coordinate.
    for (Vec2 p : t.shape->ColliderOutline()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST_F(TerrainTest, TheColliderFollowsTheOutlineWithTheGroundMaterialAndOffset) {
  auto& t = Block({0, 0}, [](game::TerrainScript& b) { b.colliderOffset = 0.5f; });
  auto colliders = t.gameObject().GetComponents<engine::PolygonCollider>();
  // Block adds no collider itself, so the one found comes from building the terrain.
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->Material(), &ground);
  EXPECT_FLOAT_EQ(t.shape->ColliderOffset(), 0.5f);
  EXPECT_EQ(colliders[0]->Points(), t.shape->ColliderOutline());
  // Close to the top left corner the ground is at height 0, so what remains is the collider
  // offset.
  EXPECT_NEAR(GroundAt(-19.9f), 0.5f, 1e-3f);
  EXPECT_NEAR(GroundAt(0), t.shape->spline().GetPosition(3).y + 0.5f, 0.02f);
}

TEST_F(TerrainTest, MovesOnlyOnceTheTargetIsPastOneWidthAndThenUsesTheNextNoise) {
  // The block's x of 20 plus its size of 40 is 60, so the target starts exactly on the limit. The
  // comparison has to be strict.
  auto& target = Target({60, 0});
  auto& t = Block({20, 0}, [&](game::TerrainScript& b) {
    b.target = target;
    b.offset = 1;
  });
  const float before = t.shape->spline().GetPosition(3).y;
  Frames(5);
  EXPECT_EQ(t.transform().Position().x, 20) << "exactly at x + size: no move";
  EXPECT_EQ(t.BuildCount(), 1) << "built on creation only, never per frame";

  target.transform().SetPosition({60.01f, 0, 0});
  Frames(1);
  // A move covers two sizes, 20 + 2 * 40, and raises the offset by 2 as well.
  EXPECT_EQ(t.transform().Position().x, 100);
  EXPECT_EQ(t.offset, 3);
  EXPECT_EQ(t.BuildCount(), 2);
  EXPECT_FLOAT_EQ(t.shape->spline().GetPosition(3).y, Height(t, 2));
  EXPECT_NE(t.shape->spline().GetPosition(3).y, before);
  // One collider after the rebuild, and it stands where the block now is.
  Frames(1);
  EXPECT_EQ(t.gameObject().GetComponents<engine::PolygonCollider>().size(), 1u);
  // The block now spans 80 to 120, so 81 is just inside its left corner.
  EXPECT_NEAR(GroundAt(81), 0, 0.01f);
  EXPECT_EQ(GroundAt(40), -1000);
  Frames(10);
  // The next move would need a target beyond 140, so the block stays put however many frames pass.
  EXPECT_EQ(t.BuildCount(), 2);

  // Going back is the mirror image.
  t.MoveBlock(false);
  // MoveBlock acts at once, without a frame and without looking at the target. A frame here would
  // send the block forward again, since the target is still past 60.
  EXPECT_EQ(t.transform().Position().x, 20);
  EXPECT_EQ(t.offset, 1);
  // The outline depends on the fields alone, so the old offset brings back the old heights.
  EXPECT_FLOAT_EQ(t.shape->spline().GetPosition(3).y, before);
}

TEST_F(TerrainTest, MovesAlongItsOwnRightDirection) {
  auto& target = Target({100, 0});
  auto& t = Block({0, 0}, [&](game::TerrainScript& b) {
    b.target = target;
    b.size = 20;
  });
  t.transform().SetRotation(60);  // right is (0.5, 0.87): the trigger is x + 10
  // Run one frame and no more: the target at 100 is still past the new limit of 30, and a second
  // frame would move the block again.
  Frames(1);
  EXPECT_NEAR(t.transform().Position().x, 20, 1e-4f);
  EXPECT_NEAR(t.transform().Position().y, 40 * std::sin(60 * engine::DEG2RAD), 1e-4f);
}

TEST_F(TerrainTest, DebugWritesItsTwoLines) {
  auto& target = Target({0, 0});
  auto& t = Block({-100, 0}, [&](game::TerrainScript& b) {
    b.target = target;
    b.debug = true;
  });
  // Logged before any frame has run, which works because debug was set inside the batch.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Terrain > Awake()"), 1);
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Terrain > MoveBlock()"), 1);
  // The target at 0 is past the limit of -60, so the first frame moves the block by 80.
  EXPECT_EQ(t.transform().Position().x, -20);
  Block({0, 0});
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Terrain > Awake()"), 1) << "quiet without debug";
}

class MyMeshTest : public testsupport::GameTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  // Corner i lies at (i, i * i) from the object, on a curve, so no three corners are in line.
  game::MyMesh& Fan(int corners) {
    engine::CreationBatch batch(E());
    auto& o = scene->CreateObject("Fan");
    o.transform().SetPosition({10, 5, 0});
    auto& m = o.AddComponent<game::MyMesh>();
    m.attachObjects.clear();
    for (int i = 0; i < corners; ++i) {
      auto& c = scene->CreateObject("Corner" + std::to_string(i));
      c.transform().SetPosition({10.0f + i, 5.0f + i * i, 0});
      m.attachObjects.emplace_back(c);
    }
    return m;
  }
};

TEST_F(MyMeshTest, FourCornersMakeTwoTrianglesAndTheirBackFaces) {
  auto& m = Fan(4);
  Frames(1);
  // The fan starts from corner 0 in both triangles. The back faces are the same list read
  // backwards, which reverses their winding.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 3, 2, 0, 2, 1, 0}));
  ASSERT_TRUE(m.mesh);
  EXPECT_EQ(m.mesh->Triangles(), m.triangles);
  EXPECT_EQ(m.gameObject().GetComponent<engine::MeshRenderer>()->mesh, m.mesh);
  // Vertices are relative to the object: corner 3 at (13, 14) less (10, 5).
  EXPECT_EQ(m.mesh->Vertices()[3], (Vec3{3, 9, 0}));
  EXPECT_EQ(m.mesh->UV().size(), 4u);
}

TEST_F(MyMeshTest, VerticesFollowTheCornersAndTheRotationStays) {
  auto& m = Fan(5);
  Frames(1);
  // 5 corners give 3 triangles, times 3 indices, times 2 sides.
  EXPECT_EQ(m.triangles.size(), 18u);
  m.attachObjects[2]->transform().SetPosition({0, 0, 0});
  m.transform().SetRotation(45);
  m.transform().SetLocalScale({3, 3, 1});
  Frames(1);
  // The script sets the rotation back to 0 during the frame, so the 45 degrees do not last.
  EXPECT_EQ(m.transform().Rotation(), 0);
  EXPECT_EQ(m.mesh->Vertices()[2], (Vec3{-10, -5, 0})) << "a translation only: the scale is not applied";
}

TEST_F(MyMeshTest, FewerThanThreeCornersLogAndDrawNothing) {
  auto& m = Fan(2);
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Please attach enough objects to create a mesh."), 1);
  // The mesh exists and receives its vertices even so; it is the index list that stays empty.
  EXPECT_TRUE(m.mesh->Triangles().empty());
  EXPECT_EQ(m.mesh->Vertices().size(), 2u);
}

}  // namespace
