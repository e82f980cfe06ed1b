// Off-screen arrows (one sprite per target, and screen-space arrows around an anchor) and the lens
// flare laid through the screen centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/FlareCanvasController.h"
#include "game/world/IndicatorScript.h"
#include "game/world/IndicatorsScript.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The tests build a small scene by hand, run whole frames and then read back transforms, active
// flags and colours. The fixture fixes the screen at 1280 x 720 with a camera 10 units in front of
// the z = 0 plane, so expected positions can be worked out on paper. Moving an object has no
// effect on an arrow until the next frame runs. The derived fixture swaps in a portrait screen and
// drives the many-arrow script, and the last test lays flare rings across a canvas.
class IndicatorTest : public testsupport::GameTest {
 protected:
  IndicatorTest() { engine::Screen::SetSize(1280, 720); }
  // The screen size is static state that outlives the fixture. IndicatorsTest changes it in Build,
  // so without this reset a later test would start with a portrait screen.
  ~IndicatorTest() override { engine::Screen::SetSize(1280, 720); }

  engine::Scene* scene = &EmptyScene();
  engine::Camera& Cam(Vec3 at = {0, 0, -10}) {
    auto& o = scene->CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    return o.AddComponent<engine::Camera>();  // orthographic size 5
  }
  // Pass false for helpers such as the anchor or the sun. With the tag they would count as
  // targets, and the pointer counts below would be off by one.
  engine::GameObject& Thing(const std::string& name, Vec2 at, bool target = true) {
    auto& o = scene->CreateObject(name);
    o.transform().SetPosition({at, 0});
    if (target) o.SetTag("target");
    return o;
  }
};

TEST_F(IndicatorTest, ArrowSitsOnTheInsetEdgeTowardsTheTargetAndFades) {
  auto& cam = Cam();
  // Half the visible width in world units: half height 5 times the aspect ratio, about 8.889.
  const float halfWidth = 5.0f * 1280 / 720;
  auto& arrow = scene->CreateObject("Arrow");
  auto& sprite = arrow.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = engine::Sprite::Rect({50, 50});
  sprite.color = {0.2f, 0.4f, 0.6f, 1};
  // Just past the right edge: 8.939 / 17.778 + 0.5 gives a viewport x of about 1.003, where 1 is
  // the edge.
  auto& target = Thing("Target", {halfWidth + 0.05f, 0});
  auto& ind = scene->CreateObject("Indicator").AddComponent<game::IndicatorScript>();
  ind.indicator = arrow;
  ind.target = target;
  ind.margin = 0.1f;
  Frames(1);
  EXPECT_EQ(ind.cam.get(), &cam);
  EXPECT_EQ(ind.spriteRen.get(), &sprite);
  ASSERT_TRUE(arrow.ActiveSelf());
  Vec3 vp = cam.WorldToViewportPoint(arrow.transform().Position());
  // A margin of 0.1 takes 0.05 from either side, so the inset edge lies at 0.95, which is 0.45
  // from the centre.
  EXPECT_NEAR(vp.x, 0.95f, 1e-4f);
  EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
  EXPECT_NEAR(arrow.transform().Rotation(), 0, 1e-4f);
  // Alpha from the viewport distance, depth included; the colour is kept.
  const float m = ind.screenPos.Length();
  // The 100 is the depth squared, from the camera at z -10 to the target at z 0. With x about
  // 1.003 the length is about 10.06, which gives an alpha of about 0.494 on the next line.
  EXPECT_NEAR(m, std::sqrt(ind.screenPos.x * ind.screenPos.x + 0.25f + 100), 1e-4f);
  EXPECT_NEAR(sprite.color.a, (10 - m + 5) / 10, 1e-5f);
  EXPECT_EQ(sprite.color.WithAlpha(1), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

  // Up and to the left: the arrow turns towards it and stays inside the inset rectangle.
  target.transform().SetPosition({-halfWidth - 1, 6, 0});
  Frames(1);
  ASSERT_TRUE(arrow.ActiveSelf());
  vp = cam.WorldToViewportPoint(arrow.transform().Position());
  // The larger of the two offsets is 0.45 on any side of the inset rectangle, so the check need
  // not know which edge was met. Here the target lies about 0.556 widths left and 0.6 heights up.
  EXPECT_NEAR(std::max(std::abs(vp.x - 0.5f), std::abs(vp.y - 0.5f)), 0.45f, 1e-4f);
  // The angle is measured in world units, about 148.8 degrees. The same angle taken in viewport
  // units would differ, because the view is wider than it is high.
  EXPECT_NEAR(arrow.transform().Rotation(), std::atan2(6.0f, -halfWidth - 1) * 57.29578f, 1e-3f);

  // On screen, and too far: no arrow.
  target.transform().SetPosition({1, 1, 0});
  Frames(1);
  EXPECT_FALSE(arrow.ActiveSelf());
  target.transform().SetPosition({halfWidth * 30, 0, 0});  // viewport x about 15: a < 0
  // The viewport distance is now about 18.5, so the fade formula gives about -0.35. The arrow
  // object is switched off in that case.
  Frames(1);
  EXPECT_FALSE(arrow.ActiveSelf());
}

// Works on a 1080 x 1920 screen, where 1920 pixels cover 10 units: 192 pixels per unit. Tests
// create their targets before the first frame, because the script does not pick up later ones.
class IndicatorsTest : public IndicatorTest {
 protected:
  game::IndicatorsScript* arrows = nullptr;
  engine::GameObject* anchor = nullptr;

  // Serves as the prefab: a function that makes a new arrow in the scene it is given. The colour
  // is not white, so the fade test can tell a changed alpha from a changed colour.
  static engine::GameObject& ArrowPrefab(engine::Scene& s) {
    auto& o = s.CreateObject("Pointer");
    engine::RectTransform::Require(o).sizeDelta = {60, 40};
    o.AddComponent<engine::Image>().color = {1, 0.5f, 0, 1};
    return o;
  }
  // The offset is in world units, while the arrows are placed in screen pixels.
  void Build(float offset) {
    engine::Screen::SetSize(1080, 1920);
    Cam();
    anchor = &Thing("Anchor", {0, 0}, false);
    auto& canvasObj = scene->CreateObject("Arrows");
    engine::RectTransform::Require(canvasObj);
    canvasObj.AddComponent<engine::Canvas>();
    arrows = &canvasObj.AddComponent<game::IndicatorsScript>();
    arrows->pointerPrefab = ArrowPrefab;
    arrows->anchor = *anchor;
    arrows->offset = offset;
  }
  Vec2 AnchorOnScreen() { return engine::Camera::Main()->WorldToScreenPoint(anchor->transform().Position()).xy(); }
};

TEST_F(IndicatorsTest, ArrowsCircleTheAnchorAtTheOffsetAndFadeWithDistance) {
  auto& right = Thing("Right", {6, 0});
  auto& far = Thing("Far", {20, 8});
  auto& onScreen = Thing("Visible", {1, 1});
  Build(3);
  Frames(1);
  // The on-screen target has a pointer too, merely switched off. Pointers, images and targets
  // share one index, in the order the targets were created here.
  ASSERT_EQ(arrows->pointers.size(), 3u);
  ASSERT_EQ(arrows->images.size(), 3u);
  EXPECT_EQ(arrows->targets[0].get(), &right);
  EXPECT_EQ(arrows->pointers[0]->transform().Parent(), &arrows->transform());

  for (int i : {0, 1}) {
    auto& p = *arrows->pointers[i];
    ASSERT_TRUE(p.ActiveSelf()) << i;
    // 3 units at 192 pixels each are 576 pixels.
    EXPECT_NEAR(Vec2::Distance(p.transform().Position().xy(), AnchorOnScreen()), 576, 1e-2f) << i;
  }
  EXPECT_FALSE(arrows->pointers[2]->ActiveSelf());
  EXPECT_NEAR(arrows->pointers[0]->transform().LocalRotation(), 0, 1e-4f);
  EXPECT_NEAR(arrows->pointers[1]->transform().LocalRotation(), std::atan2(8.0f, 20.0f) * engine::RAD2DEG, 1e-3f);
  // Opaque within 10 units, fading to nothing at 30.
  EXPECT_EQ(arrows->images[0]->color.a, 1);
  // Far is sqrt(20 * 20 + 8 * 8), about 21.54 units away, giving an alpha of about 0.423.
  EXPECT_NEAR(arrows->images[1]->color.a, (std::sqrt(464.0f) - 30) / (10 - 30), 1e-5f);
  EXPECT_EQ(arrows->images[1]->color.WithAlpha(1), (engine::Color{1, 0.5f, 0, 1}));

  // Out of range, switched off, destroyed: no arrow. A target made later gets none either.
  far.transform().SetPosition({31, 0, 0});
  right.SetActive(false);
  engine::Destroy(onScreen);
  Thing("Late", {-8, 0});
  // Destroying takes effect with a frame, so the second frame runs the script with that target
  // already gone.
  Frames(2);
  for (auto& p : arrows->pointers) EXPECT_FALSE(p->ActiveSelf()) << p->Name();
  EXPECT_EQ(arrows->pointers.size(), 3u);
}

TEST_F(IndicatorsTest, ATargetOnTheLeftEdgeCountsAsOffScreen) {
  auto& edge = Thing("Edge", {-540.0f / 192, 0});  // screen x exactly 0
  Build(2);
  Frames(1);
  // An exact comparison works because -540 / 192 is -2.8125, which a float holds without rounding.
  EXPECT_EQ(engine::Camera::Main()->WorldToScreenPoint(edge.transform().Position()).x, 0);
  ASSERT_TRUE(arrows->pointers[0]->ActiveSelf());
  EXPECT_NEAR(arrows->pointers[0]->transform().LocalRotation(), 180, 1e-4f);
  Vec2 p = arrows->pointers[0]->transform().Position().xy();
  EXPECT_NEAR(p.x, AnchorOnScreen().x - 2 * 192, 1e-2f);
  EXPECT_NEAR(p.y, AnchorOnScreen().y, 1e-2f);
  // 0.01 units are about 1.9 pixels inside the edge, enough to count as visible.
  edge.transform().SetPosition({-540.0f / 192 + 0.01f, 0, 0});
  Frames(1);
  EXPECT_FALSE(arrows->pointers[0]->ActiveSelf());
}

TEST_F(IndicatorTest, FlareElementsLieOnTheLineFromTheLightThroughTheCentre) {
  auto& cam = Cam();
  auto& sun = Thing("Sun", {-6, 3.5f}, false);
  auto& canvasObj = scene->CreateObject("FlareCanvas");
  engine::RectTransform::Require(canvasObj);
  auto& canvas = canvasObj.AddComponent<engine::Canvas>();
  // The reference size differs from the 1280 x 720 screen, so a ring placed in canvas units as if
  // they were pixels would land well outside the tolerance.
  canvas.referenceResolution = {1920, 1080};
  auto& rectObj = scene->CreateObject("Flare", &canvasObj);
  engine::RectTransform::Require(rectObj).Stretch();
  std::vector<engine::Ref<engine::GameObject>> images;
  for (int i = 0; i < 3; ++i) {
    auto& img = scene->CreateObject("Ring" + std::to_string(i), &rectObj);
    engine::RectTransform::Require(img).sizeDelta = {80, 80};
    img.AddComponent<engine::Image>();
    images.emplace_back(img);
  }
  auto& flare = rectObj.AddComponent<game::FlareCanvasController>();
  flare.cam = cam;
  flare.lightPoint = sun;
  // The empty entry still counts towards n = 4 and still uses up its offset, 5. So images[1]
  // stands at entry 2 and takes the offset 1.
  flare.images = {images[0], nullptr, images[1], images[2]};  // a missing element is skipped
  flare.offsets = {0, 5, 1};                                   // the last element has no offset
  Vec3 before = images[2]->transform().LocalPosition();
  Frames(3);
  Vec2 light = cam.WorldToScreenPoint(sun.transform().Position()).xy();
  Vec2 centre{640, 360};
  // n = 4 entries: element i sits at centre - (light - centre) * (offset + 1) / 4.
  auto onScreen = [&](int i) { return images[i]->transform().Position().xy(); };
  // Offsets 0 and 1 give the factors 1/4 and 2/4. The light is 432 pixels left of the centre, so
  // the rings belong 108 and 216 pixels to its right.
  Vec2 want0 = centre - (light - centre) * 0.25f, want1 = centre - (light - centre) * 0.5f;
  EXPECT_NEAR(onScreen(0).x, want0.x, 0.05f);
  EXPECT_NEAR(onScreen(0).y, want0.y, 0.05f);
  EXPECT_NEAR(onScreen(1).x, want1.x, 0.05f);
  EXPECT_NEAR(onScreen(1).y, want1.y, 0.05f);
  // Compared exactly: a ring without an offset must not be written to at all.
  EXPECT_EQ(images[2]->transform().LocalPosition(), before);
}

}  // namespace
