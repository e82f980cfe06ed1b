// Canvas scaling and rect layout: anchors, pivots, nesting, code moves, screen-to-local points.
#include <gtest/gtest.h>

#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/PortraitPlacement.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;

class LayoutTest : public uitest::UiTest {};

void ExpectCorner(const engine::RectTransform& r, int i, Vec2 expected) {
  Vec2 c[4];
  r.GetWorldCorners(c);
  EXPECT_NEAR(c[i].x, expected.x, 1e-3f) << "corner " << i;
  EXPECT_NEAR(c[i].y, expected.y, 1e-3f) << "corner " << i;
}

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
  constexpr float BY_ASPECT = -1;
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {{1920, 1080, 0.5f, 1},           {1280, 720, 0, 2.0f / 3},       {1280, 720, 1, 2.0f / 3},
               {3840, 1080, 0, 2},              {3840, 1080, 1, 1},             {3840, 1080, 0.5f, std::sqrt(2.0f)},
               {1280, 720, BY_ASPECT, 2.0f / 3}, {2560, 1080, BY_ASPECT, 1},     {480, 800, BY_ASPECT, 0.25f},
               {800, 600, BY_ASPECT, 800.0f / 1920}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    engine::Screen::SetSize(c.w, c.h);
    canvas->scaleMode = c.match == BY_ASPECT ? engine::CanvasScaleMode::MatchByAspect
                                             : engine::CanvasScaleMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x * c.scale, c.w, 1e-2f);
    // A full-screen element covers the screen whatever the scale.
    auto& full = Element("Full", {}, {});
    engine::RectTransform::Of(full)->Stretch();
    canvas->Layout();
    ExpectCorner(*engine::RectTransform::Of(full), 0, {0, 0});
    ExpectCorner(*engine::RectTransform::Of(full), 2, {float(c.w), float(c.h)});
    if (c.match == BY_ASPECT) {
      EXPECT_GE(canvas->CanvasSize().x, 1920 - 1e-2f) << "the whole reference rectangle is on screen";
      EXPECT_GE(canvas->CanvasSize().y, 1080 - 1e-2f);
    }
    engine::Destroy(full);
    Frames(1);
  }
}

TEST_F(LayoutTest, AnchorsPivotsAndNestingPlaceElements) {
  engine::Screen::SetSize(1280, 720);  // scale 2/3: 1920 canvas units across
  canvas->matchWidthOrHeight = 0;
  // A panel in the top-right corner, 400 x 200 units, pivot at its own top-right, inset 20.
  auto& panel = scene->CreateObject("Panel", &canvas->gameObject());
  auto& pr = engine::RectTransform::Require(panel);
  pr.Place({1, 1}, {400, 200}, {-20, -20}, {1, 1});
  // A child stretched over the panel's bottom half, inset 10 on each side.
  auto& child = scene->CreateObject("Child", &panel);
  auto& cr = engine::RectTransform::Require(child);
  cr.anchorMin = {0, 0};
  cr.anchorMax = {1, 0.5f};
  cr.sizeDelta = {-20, -20};
  cr.SetAnchoredPosition({});
  canvas->Layout();
  const float k = 2.0f / 3;
  ExpectCorner(pr, 2, {1280 - 20 * k, 720 - 20 * k});
  ExpectCorner(pr, 0, {1280 - 420 * k, 720 - 220 * k});
  EXPECT_NEAR(cr.Size().x, 380, 1e-3f);
  EXPECT_NEAR(cr.Size().y, 80, 1e-3f);
  ExpectCorner(cr, 0, {1280 - 410 * k, 720 - 210 * k});
  ExpectCorner(cr, 2, {1280 - 30 * k, 720 - 130 * k});

  // The screen grows: the anchored layout follows, positions in units stay.
  engine::Screen::SetSize(1920, 1080);
  canvas->Layout();
  ExpectCorner(pr, 2, {1900, 1060});
  EXPECT_EQ(pr.AnchoredPosition(), (Vec2{-20, -20}));
}

TEST_F(LayoutTest, MovingTheTransformDirectlyIsKeptAndScreenPointsConvert) {
  auto& o = Element("Arrow", {100, 50}, {80, 40});
  auto& r = *engine::RectTransform::Of(o);
  canvas->Layout();
  EXPECT_EQ(o.transform().Position().xy(), (Vec2{1060, 590}));  // world positions are screen pixels
  o.transform().SetPosition({300, 200, 0});  // code puts it at a screen pixel
  canvas->Layout();
  EXPECT_EQ(o.transform().Position().xy(), (Vec2{300, 200}));
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{300 - 960, 200 - 540}));

  o.transform().SetRotation(90);
  Vec2 local;
  ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(r, {300, 230}, nullptr, local));
  EXPECT_NEAR(local.x, 30, 1e-3f);  // 30 px up the screen is 30 units along the turned x axis
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_FALSE(r.ContainsScreenPoint({300, 245}));  // 45 along x is past the half length of 40
  EXPECT_TRUE(r.ContainsScreenPoint({300, 235}));
  EXPECT_TRUE(r.ContainsScreenPoint({315, 200}));   // 15 across is within the 20 half height
  EXPECT_FALSE(r.ContainsScreenPoint({325, 200}));
}

TEST_F(LayoutTest, UprightScreensScaleFromThePortraitReferenceAndMoveElementsToTheirPortraitPlaces) {
  canvas->scaleMode = engine::CanvasScaleMode::MatchByAspect;
  canvas->portraitResolution = {1080, 1920};
  auto& o = Element("Title", {0, 300}, {1600, 300});
  auto& r = *engine::RectTransform::Of(o);
  auto& upright = o.AddComponent<engine::PortraitPlacement>();
  upright.Place({0.5f, 1}, {1000, 240}, {0, -400});
  upright.scale = 0.5f;

  struct Case {
    int w, h;
    bool portrait;
    float scale;
  } cases[] = {{1280, 720, false, 2.0f / 3}, {480, 800, true, 800.0f / 1920}, {540, 1170, true, 0.5f},
               {800, 800, false, 800.0f / 1920}, {799, 800, true, 800.0f / 1920}, {1280, 720, false, 2.0f / 3}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    engine::Screen::SetSize(c.w, c.h);
    canvas->Layout();
    EXPECT_EQ(canvas->Portrait(), c.portrait);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_EQ(upright.Applied(), c.portrait);
    if (c.portrait) {
      EXPECT_GE(canvas->CanvasSize().x, 1080 - 1e-2f) << "the whole portrait reference is on screen";
      EXPECT_GE(canvas->CanvasSize().y, 1920 - 1e-2f);
      EXPECT_EQ(r.sizeDelta, (Vec2{1000, 240}));
      EXPECT_EQ(r.AnchoredPosition(), (Vec2{0, -400}));
      EXPECT_EQ(o.transform().LocalScale().x, 0.5f);
      ExpectCorner(r, 2, {c.w / 2.0f + 250 * c.scale, c.h - 340 * c.scale});  // 500 x 120 units, its centre 400 down
    } else {
      EXPECT_EQ(r.sizeDelta, (Vec2{1600, 300}));
      EXPECT_EQ(r.AnchoredPosition(), (Vec2{0, 300}));
      EXPECT_EQ(o.transform().LocalScale().x, 1);
    }
  }

  // A move made by code in landscape is where it returns to after a spell upright.
  r.SetAnchoredPosition({40, 200});
  engine::Screen::SetSize(480, 800);
  canvas->Layout();
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{0, -400}));
  engine::Screen::SetSize(1280, 720);
  canvas->Layout();
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{40, 200}));

  // Matching the height, an upright screen is still matched by aspect to the portrait reference.
  canvas->scaleMode = engine::CanvasScaleMode::MatchWidthOrHeight;
  canvas->matchWidthOrHeight = 1;
  engine::Screen::SetSize(480, 800);
  EXPECT_NEAR(canvas->ScaleFactor(), 800.0f / 1920, 1e-4f);
  engine::Screen::SetSize(800, 600);
  EXPECT_NEAR(canvas->ScaleFactor(), 600.0f / 1080, 1e-4f);
  canvas->scaleMode = engine::CanvasScaleMode::MatchByAspect;

  // Without a portrait reference an upright screen keeps the one layout.
  canvas->portraitResolution = {0, 0};
  engine::Screen::SetSize(480, 800);
  canvas->Layout();
  EXPECT_FALSE(upright.Applied());
  EXPECT_NEAR(canvas->ScaleFactor(), 0.25f, 1e-4f);
}

TEST_F(LayoutTest, TheCanvasKeepsItsBranchUntilItChangesAndLaysOutWhatChanged) {
  auto& panel = Element("Panel", {0, 0}, {400, 200});
  auto& pr = *engine::RectTransform::Of(panel);
  auto& child = scene->CreateObject("Child", &panel);
  auto& cr = engine::RectTransform::Require(child);
  cr.anchorMin = {0, 0};
  cr.anchorMax = {1, 1};
  cr.sizeDelta = {};
  cr.SetAnchoredPosition({});
  canvas->Layout();
  EXPECT_NEAR(cr.Size().x, 400, 1e-3f);

  // The parent's size changes: the stretched child follows at the next layout.
  pr.sizeDelta = {600, 200};
  pr.anchorMin = pr.anchorMax = {0, 0.5f};  // and it moves to the left edge
  canvas->Layout();
  EXPECT_NEAR(cr.Size().x, 600, 1e-3f);
  EXPECT_EQ(panel.transform().Position().xy(), (Vec2{0, 540}));

  // A new element under it, made after the canvas kept its branch, is laid out too: anchored to
  // the panel's top right corner.
  auto& late = scene->CreateObject("Late", &panel);
  auto& lr = engine::RectTransform::Require(late);
  lr.anchorMin = lr.anchorMax = {1, 1};
  lr.sizeDelta = {10, 10};
  canvas->Layout();
  EXPECT_EQ(late.transform().Position().xy(), (Vec2{300, 640}));

  // A switched-off branch is left as it is, and laid out again when it comes back.
  panel.SetActive(false);
  pr.anchorMin = pr.anchorMax = {1, 0.5f};
  canvas->Layout();
  EXPECT_EQ(panel.transform().Position().xy(), (Vec2{0, 540}));
  panel.SetActive(true);
  canvas->Layout();
  EXPECT_EQ(panel.transform().Position().xy(), (Vec2{1920, 540}));

  // A drawable destroyed and another added in its place: the canvas draws the new one only.
  pr.anchorMin = pr.anchorMax = {0.5f, 0.5f};
  auto& image = late.AddComponent<engine::Image>();
  engine::OffscreenDevice dev(1920, 1080);
  engine::SceneRenderer::Render(dev);
  engine::Destroy(image);
  Frames(1);
  late.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  engine::SceneRenderer::Render(dev);
  EXPECT_EQ(dev.ReadPixels().At(960 + 300, 1080 - 640), 0xffff0000u);
}

}  // namespace
