// Meshes (checked triangles, both faces drawn) and development lines (only with --debug-draw).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

class MeshAndDebugDrawTest : public testsupport::EngineTest {
 protected:
  MeshAndDebugDrawTest() {
    auto& cam = EmptyScene().CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().backgroundColor = engine::Color{0, 0, 0, 1};
  }
  ~MeshAndDebugDrawTest() override { engine::DebugDraw::SetEnabled(false); }
  engine::FrameImage Draw() {
    engine::OffscreenDevice dev(200, 200);  // 10 world units high: 20 px per unit
    engine::SceneRenderer::Render(dev);
    return dev.ReadPixels();
  }
};

TEST_F(MeshAndDebugDrawTest, MeshDrawsBothWindingsAndRejectsBadTriangles) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Two triangles of a fan, the second wound the other way round.
  mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {-4, 0, 0}, {-4, -4, 0}});
  ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 4, 3}));
  auto& o = E().Scenes().ActiveScene()->CreateObject("Fan");
  auto& mr = o.AddComponent<engine::MeshRenderer>();
  mr.mesh = mesh;
  mr.color = {0, 1, 0, 1};
  auto img = Draw();
  EXPECT_EQ(img.At(100 + 60, 100 - 20), 0xff00ff00u);  // (3, 1) in the first
  EXPECT_EQ(img.At(100 - 60, 100 + 20), 0xff00ff00u);  // (-3, -1) in the reversed one
  EXPECT_EQ(img.At(100 + 20, 100 - 60), 0xff000000u);  // (1, 3) outside both
  EXPECT_NEAR(mr.Bounds().Size().x, 8, 1e-5f);

  EXPECT_FALSE(mesh->SetTriangles({0, 1, 5}));
  EXPECT_FALSE(mesh->SetTriangles({0, 1}));
  EXPECT_EQ(mesh->Triangles().size(), 6u);  // kept
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Mesh triangle index 5 is outside the 5 vertices"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Mesh triangles must come in threes (got 2 indices)"), 1);
  // Vertices shrunk under existing triangles: the ones that no longer fit are skipped, not read.
  mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
  img = Draw();
  EXPECT_EQ(img.At(100 + 60, 100 - 20), 0xff00ff00u);
  EXPECT_EQ(img.At(100 - 60, 100 + 20), 0xff000000u);
}

TEST_F(MeshAndDebugDrawTest, LinesShowOnlyWhenEnabledAndOnlyForTheirFrame) {
  engine::DebugDraw::Line({-4, 0, 0}, {4, 0, 0}, {1, 0, 0, 1});
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());  // off: nothing kept
  EXPECT_EQ(Draw().At(100, 100), 0xff000000u);

  engine::DebugDraw::SetEnabled(true);
  Frames(1);
  engine::DebugDraw::Line({-4, 0, 0}, {4, 0, 0}, {1, 0, 0, 1});
  ASSERT_EQ(engine::DebugDraw::Lines().size(), 1u);
  EXPECT_EQ(Draw().At(100, 100), 0xffff0000u);
  Frames(1);  // the next frame starts without it
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());
  EXPECT_EQ(Draw().At(100, 100), 0xff000000u);
}

}  // namespace
