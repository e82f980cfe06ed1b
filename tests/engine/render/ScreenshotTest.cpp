// Frames drawn offscreen: pixels where the scene puts them, saved as PNG.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowDevice.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr std::uint32_t BACKGROUND = 0xff204060;
constexpr std::uint32_t RED = 0xffff0000;

class ScreenshotTest : public testsupport::EngineTest {
 protected:
  engine::Scene& SceneWithCamera() {
    auto& s = EmptyScene();
    auto& camObj = s.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(5);
    cam.backgroundColor = engine::Texture::Unpack(BACKGROUND);
    return s;
  }
};

TEST_F(ScreenshotTest, RedSquareAtTheCentreIsRedThereAndBackgroundElsewhere) {
  auto& s = SceneWithCamera();
  auto& sq = s.CreateObject("Square");
  auto& sr = sq.AddComponent<engine::SpriteRenderer>();
  sr.sprite = engine::Sprite::Rect({200, 200}, 100);  // 2 x 2 units = 144 x 144 px at 720 px / 10 units
  sr.color = engine::Color{1, 0, 0, 1};
  Frames(1);

  engine::OffscreenDevice dev(1280, 720);
  ASSERT_TRUE(dev.Ok());
  auto stats = engine::SceneRenderer::Render(dev);
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(stats.renderers, 1);
  auto img = dev.ReadPixels();
  ASSERT_EQ(img.width, 1280);
  EXPECT_EQ(img.At(640, 360), RED);
  EXPECT_EQ(img.At(640 - 70, 360 + 70), RED);
  EXPECT_EQ(img.At(640 - 75, 360), BACKGROUND);
  EXPECT_EQ(img.At(640, 360 + 75), BACKGROUND);
  EXPECT_EQ(img.At(5, 5), BACKGROUND);
  EXPECT_EQ(img.At(1275, 715), BACKGROUND);

  // Moving it right by 2 units moves it 144 px right (y up in the world is up on screen).
  sq.transform().SetPosition({2, 1, 0});
  engine::SceneRenderer::Render(dev);
  img = dev.ReadPixels();
  EXPECT_EQ(img.At(640, 360), BACKGROUND);
  EXPECT_EQ(img.At(640 + 144, 360 - 72), RED);
}

TEST_F(ScreenshotTest, DrawOrderAlphaAndTexturesShowAsExpected) {
  auto& s = SceneWithCamera();
  auto add = [&](const char* name, int order, engine::Color c, float x) -> engine::SpriteRenderer& {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition({x, 0, 0});
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::Sprite::Rect({200, 200});
    sr.color = c;
    sr.sortingOrder = order;
    return sr;
  };
  add("front", 2, {0, 1, 0, 1}, 0);
  add("back", 1, {1, 0, 0, 1}, 0.5f);  // created later but drawn first: order wins
  add("glass", 3, {1, 1, 1, 0.5f}, -3);
  // A texture: left half blue, right half yellow, drawn at x = 3.
  auto tex = std::make_shared<engine::Texture>(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, x < 2 ? 0xff0000ff : 0xffffff00);
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Texture;
  d.texture = tex;
  d.pixelsPerUnit = 2;  // 2 x 1 world units
  auto& to = s.CreateObject("textured");
  to.transform().SetPosition({3, 0, 0});
  to.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Create(d);

  engine::OffscreenDevice dev(1280, 720);
  engine::SceneRenderer::Render(dev);
  auto img = dev.ReadPixels();
  EXPECT_EQ(img.At(640, 360), 0xff00ff00u);              // green over red
  EXPECT_EQ(img.At(640 + 36 + 60, 360), RED);             // red shows right of green
  std::uint32_t glass = img.At(640 - 216, 360);           // half white over the background
  EXPECT_NEAR(int((glass >> 16) & 0xff), (0x20 + 255) / 2, 2);
  EXPECT_NEAR(int(glass & 0xff), (0x60 + 255) / 2, 2);
  EXPECT_EQ(img.At(640 + 216 - 30, 360), 0xff0000ffu);    // texture's left half
  EXPECT_EQ(img.At(640 + 216 + 30, 360), 0xffffff00u);    // and right half
}

TEST_F(ScreenshotTest, SavesAReadablePngAndReportsBadPaths) {
  SceneWithCamera();
  engine::OffscreenDevice dev(64, 48);
  engine::SceneRenderer::Render(dev);
  auto path = dataDir.Path() / "shot.png";
  std::string error;
  ASSERT_TRUE(dev.SavePng(path, &error)) << error;
  SDL_Surface* back = IMG_Load(path.string().c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 48);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(static_cast<const std::uint32_t*>(argb->pixels)[0], BACKGROUND);  // opaque, the camera's colour
  SDL_FreeSurface(argb);
  SDL_FreeSurface(back);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  EXPECT_FALSE(dev.SavePng(dataDir.Path() / "no-such-folder" / "shot.png", &error));
  EXPECT_NE(error.find("Cannot save screenshot"), std::string::npos);
}

TEST_F(ScreenshotTest, WithoutACameraTheFrameIsTheNoCameraColour) {
  EmptyScene();
  engine::OffscreenDevice dev(32, 32);
  engine::SceneRenderer::Render(dev);
  EXPECT_EQ(dev.ReadPixels().At(16, 16), engine::Texture::Pack(engine::SceneRenderer::NO_CAMERA_COLOR));
}

}  // namespace

namespace {

// The window device draws the same frame as the offscreen one. Under SDL's dummy video driver
// (as CI runs) the window has a software framebuffer, so this needs no display.
TEST_F(ScreenshotTest, WindowDeviceDrawsTheSameFrameAsTheOffscreenDevice) {
  // A real display's accelerated renderer rasterises differently; compare like with like.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto& s = SceneWithCamera();
  auto& o = s.CreateObject("Disc");
  o.transform().SetRotation(20);
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::RoundedRect;
  d.size = {300, 160};
  d.cornerRadius = 40;
  sr.sprite = engine::Sprite::Create(d);
  sr.color = {1, 0.5f, 0, 0.8f};
  Frames(1);

  std::string error;
  engine::WindowDef def;
  def.width = 320;
  def.height = 200;
  def.vsync = false;
  auto window = engine::WindowDevice::Open(def, &error);
  if (!window) GTEST_SKIP() << "no video driver here: " << error;
  ASSERT_EQ(window->Width(), 320);
  engine::SceneRenderer::Render(*window);
  auto fromWindow = window->ReadPixels();
  window->Present();
  EXPECT_FALSE(window->Fullscreen());

  engine::OffscreenDevice off(320, 200);
  engine::SceneRenderer::Render(off);
  auto fromOffscreen = off.ReadPixels();
  ASSERT_EQ(fromWindow.pixels.size(), fromOffscreen.pixels.size());
  int differ = 0;
  for (std::size_t i = 0; i < fromWindow.pixels.size(); ++i) differ += fromWindow.pixels[i] != fromOffscreen.pixels[i];
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(fromWindow.At(160, 100), fromOffscreen.At(160, 100));
  EXPECT_NE(fromWindow.At(160, 100), BACKGROUND);
}

}  // namespace
