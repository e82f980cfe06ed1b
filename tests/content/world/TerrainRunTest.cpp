// A probe carried right at 30 units per second for 2,000 units over two terrain blocks: the blocks
// leapfrog, and the ground under every half unit of the run is there, near height 0, with no step,
// and reaches past the right edge of the widest view the game has, seen by the play rig's camera.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/MainCamera.h"
#include "content/world/TerrainBlock.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/world/CameraFollow.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/GameTest.h"

namespace {

class TerrainRunTest : public testsupport::GameTest {};

TEST_F(TerrainRunTest, TwoBlocksCarryAProbeTwoThousandUnitsWithoutGapsOrSeams) {
  engine::Scene* scene = nullptr;
  engine::RigidBody* probe = nullptr;
  engine::Camera* cam = nullptr;
  game::TerrainScript* blocks[2] = {};
  engine::Screen::SetSize(2560, 1080);  // 21:9, the widest screen the game is made for
  const content::TerrainBlockDef prefab;
  scene = &LoadScene("Run", [&](engine::Scene& s) {
    auto& p = s.CreateObject("Probe");
    p.transform().SetPosition({0, 10, 0});
    engine::RigidBodyDef d;
    d.isKinematic = true;
    d.velocity = {30, 0};
    probe = &p.AddComponent<engine::RigidBody>(d);
    // The world sandbox's camera: its size at rest, its offset from the body, its zoom with speed.
    cam = &content::MakeMainCamera(s, {.position = {5, 6}, .size = 7});
    auto& follow = cam->gameObject().AddComponent<game::CameraFollow>();
    follow.objectToFollow = p;
    follow.referenceAspect = 16.0f / 9;
    for (int i = 0; i < 2; ++i) {
      content::TerrainBlockDef b;
      b.position = {static_cast<float>(prefab.size * i), 0};
      b.offset = float(i);
      b.target = p;
      blocks[i] = content::MakeTerrainBlock(s, b).GetComponent<game::TerrainScript>();
    }
  });
  ASSERT_EQ(blocks[0]->size, prefab.size);
  const float displacement = blocks[0]->displacement;
  const std::uint32_t groundMask = 1u << content::GROUND_LAYER;

  int rays = 0;
  float nextX = 0, lastY = 0;
  int worstAheadMiss = 0;
  while (nextX <= 2000) {
    Frames(1);
    const float x = probe->Position().x;
    for (; nextX <= x && nextX <= 2000; nextX += 0.5f) {
      auto hit = engine::Physics::Raycast({nextX, 50}, {0, -1}, 100, groundMask);
      ASSERT_TRUE(hit) << "no ground under x = " << nextX;
      ASSERT_NE(hit->collider->gameObject().GetComponent<game::TerrainScript>(), nullptr);
      ASSERT_LE(std::abs(hit->point.y), displacement) << "x = " << nextX;
      if (rays > 0) {
        ASSERT_LT(std::abs(hit->point.y - lastY), 1.0f) << "a step in the ground at x = " << nextX;
      }
      lastY = hit->point.y;
      ++rays;
    }
    // The ground reaches past the view's right edge, the zoom wider than any glide makes it.
    const float right = cam->transform().Position().x + cam->OrthographicSize() * engine::Camera::Aspect();
    if (!engine::Physics::Raycast({right + 0.5f, 50}, {0, -1}, 100, groundMask)) ++worstAheadMiss;
  }
  EXPECT_EQ(rays, 4001);
  EXPECT_EQ(worstAheadMiss, 0) << "frames with sky under the view's right edge";
  EXPECT_GT(cam->OrthographicSize(), 12) << "zoomed out far";
  const int moves = blocks[0]->BuildCount() - 1 + blocks[1]->BuildCount() - 1;
  EXPECT_GE(moves, 2000 / prefab.size - 1);
  EXPECT_GE(blocks[0]->BuildCount() - 1, 2000 / prefab.size / 2 - 1);
  // Each move continues the noise where the other block ends.
  EXPECT_EQ(std::abs(blocks[0]->offset - blocks[1]->offset), 1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  (void)scene;
}

}  // namespace
