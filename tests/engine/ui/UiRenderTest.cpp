// The user interface drawn offscreen: text pixels inside a label's rect, fills, group alpha.
#include <gtest/gtest.h>

#include "engine/render/FontCache.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;

// The packed colour of a frame drawn without a camera. The tests take a pixel equal to it as one
// where nothing was drawn, so they need a scene with no camera of its own.
const std::uint32_t BG = engine::Texture::Pack(engine::SceneRenderer::NO_CAMERA_COLOR);

class UiRenderTest : public uitest::UiTest {
 protected:
  // Each call draws the whole scene on a new device, so nothing from an earlier picture can
  // remain. The size matches the fixture's screen, which keeps one canvas unit to one pixel.
  engine::FrameImage Draw() {
    engine::OffscreenDevice dev(1920, 1080);
    engine::SceneRenderer::Render(dev);
    return dev.ReadPixels();
  }
  // Device pixel (top-left origin) of a canvas-centre offset.
  static std::pair<int, int> Px(Vec2 fromCentre) { return {int(960 + fromCentre.x), int(540 - fromCentre.y)}; }
};

TEST_F(UiRenderTest, LabelTextMakesPixelsInsideItsRectOnly) {
  // Stops here when there is no font, and prints the path that was tried, since the pixel counts
  // below would fail without saying why.
  ASSERT_TRUE(engine::FontCache::Available()) << engine::FontCache::FontPath(false);
  auto& o = Element("Title", {0, 0}, {800, 200});
  auto& label = o.AddComponent<engine::TextLabel>();
  label.SetText("Ragwing");
  label.SetFontSize(120);
  label.bold = true;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = {1, 0, 0, 1};
  Frames(1);
  auto img = Draw();
  int inside = 0, reddish = 0, outside = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      std::uint32_t p = img.At(x, y);
      if (p == BG) continue;
      // The 800 x 200 rect centred on (960, 540) covers x 560 to 1359 and y 440 to 639; the upper
      // bounds are exclusive.
      bool in = x >= 560 && x < 1360 && y >= 440 && y < 640;
      (in ? inside : outside)++;
      // Red sits in bits 16 to 23 and green in bits 8 to 15. A ratio is used because letter edges
      // can blend with the background and miss pure red.
      if (in && ((p >> 16) & 0xff) > 2 * ((p >> 8) & 0xff)) ++reddish;
    }
  EXPECT_GT(inside, 2000);  // a word in 120 px letters
  EXPECT_EQ(outside, 0);
  EXPECT_GT(reddish, inside * 9 / 10);  // tinted by the label's colour

  // Empty text draws nothing.
  label.SetText("");
  img = Draw();
  EXPECT_EQ(img.At(960, 540), BG);
}

// The bar spans x -600 to -200 from the centre, so half full it ends at -400, between the samples
// at -550 and -250. The dial is centred at 400, and its samples lie 50 units off that centre, one
// to a quarter.
TEST_F(UiRenderTest, FilledImagesShowTheirShareAndGroupsFadeThem) {
  auto& bar = Panel("Bar", {-400, 0}, {400, 100});
  bar.color = {0, 1, 0, 1};
  bar.type = engine::ImageType::Filled;
  bar.SetFillAmount(0.5f);
  auto& dial = Panel("Dial", {400, 0}, {200, 200});
  dial.color = {0, 0, 1, 1};
  dial.type = engine::ImageType::Filled;
  dial.fillMethod = engine::FillMethod::Radial360;
  dial.fillOrigin = engine::FillOrigin::Top;
  dial.SetFillAmount(0.25f);  // clockwise from the top: the top-right quarter
  Frames(1);
  auto img = Draw();
  // Captures img by reference, so after each new Draw the same helper reads the new picture.
  auto at = [&](Vec2 p) {
    auto [x, y] = Px(p);
    return img.At(x, y);
  };
  EXPECT_EQ(at({-550, 0}), 0xff00ff00u);  // left half of the bar
  EXPECT_EQ(at({-250, 0}), BG);           // right half empty
  EXPECT_EQ(at({450, 50}), 0xff0000ffu);  // top-right quarter
  EXPECT_EQ(at({350, 50}), BG);
  EXPECT_EQ(at({450, -50}), BG);
  // Three quarters clockwise from the top leave just the top-left quarter empty.
  dial.SetFillAmount(0.75f);
  img = Draw();
  EXPECT_EQ(at({450, -50}), 0xff0000ffu);
  EXPECT_EQ(at({350, -50}), 0xff0000ffu);
  EXPECT_EQ(at({350, 50}), BG);

  // A group at alpha 0.5 halves the green over the background.
  bar.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  img = Draw();
  std::uint32_t p = at({-550, 0});
  // Half of 255 plus half of the background's green, with 2 levels of slack for rounding.
  EXPECT_NEAR(int((p >> 8) & 0xff), (255 + int((BG >> 8) & 0xff)) / 2, 2);
}

TEST(FontCache, RunsAreRenderedOnceAndKeptPerSizeAndStyle) {
  engine::FontCache::Clear();
  // Counts are compared with a starting value because Clear drops the runs but does not reset the
  // counter.
  auto before = engine::FontCache::RenderCount();
  auto a = engine::FontCache::Render("x5", 40, false, 0, engine::TextAlign::Left);
  auto b = engine::FontCache::Render("x5", 40, false, 0, engine::TextAlign::Left);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(engine::FontCache::RenderCount(), before + 1);
  auto big = engine::FontCache::Render("x5", 60, false, 0, engine::TextAlign::Left);
  auto bold = engine::FontCache::Render("x5", 40, true, 0, engine::TextAlign::Left);
  EXPECT_GT(big.height, a.height);
  EXPECT_NE(bold.texture, a.texture);
  // Three renders in all: the first run, the larger size and the bold style. The repeated call
  // added none.
  EXPECT_EQ(engine::FontCache::RenderCount(), before + 3);
  // Wrapping at a narrow width makes a taller run.
  auto wide = engine::FontCache::Render("one two three", 30, false, 0, engine::TextAlign::Left);
  auto wrapped = engine::FontCache::Render("one two three", 30, false, 80, engine::TextAlign::Center);
  EXPECT_GT(wrapped.height, wide.height);
  EXPECT_LE(wrapped.width, 80);
  // A missing font file is reported once and draws nothing.
  engine::LogCapture log;
  engine::FontCache::SetFontPath("/no/such/font.ttf");
  EXPECT_EQ(engine::FontCache::Render("hi", 20, false, 0, engine::TextAlign::Left).texture, nullptr);
  // A different text from the line before, so a kept result for "hi" cannot explain the single
  // error.
  EXPECT_EQ(engine::FontCache::Render("ho", 20, false, 0, engine::TextAlign::Left).texture, nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  // The font path is shared by the whole process, so it is put back for the tests that run later.
  engine::FontCache::SetFontPath({});
  EXPECT_TRUE(engine::FontCache::Available());
}

TEST_F(UiRenderTest, ALabelKeepsItsRunUntilItsTextOrTheFontChanges) {
  auto& label = Element("Label", {0, 0}, {400, 100}).AddComponent<engine::TextLabel>();
  label.SetText("Score 10");
  engine::OffscreenDevice dev(1920, 1080);
  engine::SceneRenderer::Render(dev);
  // Taken after the first draw, so the label's initial render is not part of the differences
  // below.
  const auto drawn = engine::FontCache::RenderCount();
  engine::SceneRenderer::Render(dev);
  EXPECT_EQ(engine::FontCache::RenderCount(), drawn);
  label.SetText("Score 11");
  engine::SceneRenderer::Render(dev);
  EXPECT_EQ(engine::FontCache::RenderCount(), drawn + 1);
  engine::FontCache::Clear();  // a font change throws every run away: the label draws anew
  engine::SceneRenderer::Render(dev);
  // One render for "Score 11" and one after the clear, although the text stayed the same: the
  // label must notice that its kept run is out of date.
  EXPECT_EQ(engine::FontCache::RenderCount(), drawn + 2);
}

}  // namespace
