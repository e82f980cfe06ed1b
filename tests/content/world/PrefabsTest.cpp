// The world's prefabs: one different trail per smoke-shop item, background layers that cover any
// view however far the camera goes, and the arrow template.
#include <gtest/gtest.h>

#include <set>

#include "content/world/Effects.h"
#include "content/world/SmokeTrails.h"
#include "content/world/Parallax.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/world/ParallaxScript.h"
#include "game/world/SmokeEmiterScript.h"
#include "tests/support/GameTest.h"

namespace {

// Builds each prefab with its content function inside a scene set up by the test, runs frames and
// reads the finished components back. The two camera tests move the camera first and then step one
// frame, so each check sees where the layer's script put the layer for that camera position. The
// pointers caught in the scene-building callbacks are used only while that scene stays loaded.
class PrefabsTest : public testsupport::GameTest {};

TEST_F(PrefabsTest, OneDifferentTrailPerShopItemInShopOrder) {
  game::ShopSO shop{"Smoke"};
  const std::size_t count = content::SmokeTrails().size();
  // Blank items are enough, as only their number has to match the trails. Equipping the second one
  // tells a trail that was picked from one that is on simply for being first.
  shop.items.assign(count, {});
  shop.equippedItem = 1;
  engine::GameObject* root = nullptr;
  LoadScene("Trails", [&](engine::Scene& s) { root = &content::MakeSmokeTrails(s, s.CreateObject("Body"), shop); });
  Frames(1);
  auto* script = root->GetComponent<game::SmokeEmiterScript>();
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(root->transform().ChildCount(), count);
  std::set<std::string> names;
  // A set drops duplicates, so its size equals the count only if no two trails agree in all four
  // values; two trails may still share some of them.
  std::set<std::tuple<float, float, float, std::size_t>> looks;
  for (std::size_t i = 0; i < count; ++i) {
    auto& child = root->transform().Child(i).gameObject();
    auto* e = child.GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    names.insert(child.Name());
    looks.insert({e->settings.lifetime, e->settings.startSize, e->settings.gravity, e->settings.colorOverLifetime.size()});
    EXPECT_EQ(child.ActiveSelf(), i == 1);
  }
  EXPECT_EQ(names.size(), count);
  EXPECT_EQ(looks.size(), count);
}

TEST_F(PrefabsTest, LayersCoverAWideViewWhereverTheCameraFlies) {
  engine::Camera* cam = nullptr;
  std::vector<engine::GameObject*> layers;
  LoadScene("Layers", [&](engine::Scene& s) {
    auto& c = s.CreateObject("Main Camera");
    c.transform().SetPosition({0, 3, -10});
    cam = &c.AddComponent<engine::Camera>();
    layers = {&content::MakeMountainsLayer(s, *cam), &content::MakeCloudsLayer(s, *cam),
              &content::MakeHillsLayer(s, *cam)};
  });
  Frames(1);
  // A view 16 units high and 29 wide (a fast flight's zoom), flying right 3 units a step, then back.
  const float halfWidth = 8 * 16.0f / 9;
  // A failed ASSERT in here leaves only this call, not the test, so the flight goes on and later
  // steps can report too.
  auto check = [&](float camX) {
    for (auto* layer : layers) {
      auto* script = layer->GetComponent<game::ParallaxScript>();
      const float w = layer->GetComponent<engine::SpriteRenderer>()->sprite->WorldSize().x;
      ASSERT_NEAR(script->length, w - 0.1f, 1e-3f) << layer->Name();
      // The picture and its two copies cover [x - 1.5 w, x + 1.5 w].
      const float x = layer->transform().Position().x;
      ASSERT_LE(x - 1.5f * w, camX - halfWidth) << layer->Name() << " at camera x " << camX;
      ASSERT_GE(x + 1.5f * w, camX + halfWidth) << layer->Name() << " at camera x " << camX;
    }
  };
  float x = 0;
  for (int i = 0; i < 700; ++i) {
    x += 3;
    // The height swings between -7 and 13, so the cover across is tested while the camera also
    // climbs and dives.
    cam->transform().SetPosition({x, 3 + std::sin(i * 0.05f) * 10, -10});
    Frames(1);
    check(x);
  }
  // Flies back 600 of the 2,100 units, so that layers have to wrap to the left as well.
  for (int i = 0; i < 300; ++i) {
    x -= 2;
    cam->transform().SetPosition({x, 3, -10});
    Frames(1);
    check(x);
  }
}

TEST_F(PrefabsTest, TheSkyStaysOnScreenWhereverTheCameraGoes) {
  engine::Camera* cam = nullptr;
  engine::GameObject* sky = nullptr;
  LoadScene("Sky", [&](engine::Scene& s) {
    auto& c = s.CreateObject("Main Camera");
    c.transform().SetPosition({-5.37f, 3.1f, -10});
    cam = &c.AddComponent<engine::Camera>();
    sky = &content::MakeSkyLayer(s, *cam);
  });
  Frames(1);
  auto* script = sky->GetComponent<game::ParallaxScript>();
  const float start = script->startPos.x;
  const engine::Vec3 onScreen = sky->transform().Position() - cam->transform().Position();
  // Uneven steps both ways over a long flight: rounding in the follow must never make it wrap.
  float x = -5.37f;
  for (int i = 0; i < 4000; ++i) {
    // 3,000 steps right make 1,839 units, then 1,000 steps left take back 377; neither step is an
    // exact float, so rounding builds up.
    x += i < 3000 ? 0.613f : -0.377f;
    cam->transform().SetPosition({x, 3.1f + 0.01f * (i % 50), -10});
    Frames(1);
    // Compared exactly, so even one wrap fails. The position on screen below gets a tolerance,
    // because floats are coarser far from the origin.
    ASSERT_EQ(script->startPos.x, start) << "step " << i << ", camera x " << x;
    const engine::Vec3 rel = sky->transform().Position() - cam->transform().Position();
    ASSERT_NEAR(rel.x, onScreen.x, 1e-2f) << "step " << i;
  }
}

TEST_F(PrefabsTest, TheArrowIsAnImagePointingRight) {
  engine::GameObject* arrow = nullptr;
  LoadScene("Arrow", [&](engine::Scene& s) { arrow = &content::ArrowPointer(s); });
  auto* img = arrow->GetComponent<engine::Image>();
  ASSERT_NE(img, nullptr);
  ASSERT_TRUE(img->sprite);
  EXPECT_FALSE(img->raycastTarget);
  const auto& pts = img->sprite->Def().points;
  // The tip is the point with the largest x; on a picture 2 high its y has to be 1.
  auto tip = std::max_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.x < b.x; });
  EXPECT_NEAR(tip->y, img->sprite->Size().y / 2, 1e-4f) << "the tip is on the middle line, at the right";
}

}  // namespace
