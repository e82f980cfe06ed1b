// The welcome scene as a person sees it: sky at the top, the title in light letters, a prompt.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/ui/Palette.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

class WelcomePageRenderTest : public testsupport::EngineTest {};

TEST_F(WelcomePageRenderTest, ShowsTheTitleOnASkyGradientWithAPrompt) {
  content::RegisterScenes(E().Scenes());
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(70, 1.0f / 60);  // past the fade-in
  engine::OffscreenDevice dev(1280, 720);
  engine::SceneRenderer::Render(dev);
  auto img = dev.ReadPixels();

  auto channel = [](std::uint32_t p, int shift) { return int((p >> shift) & 0xff); };
  // Sky: bluer at the top than at the bottom, lighter at the bottom.
  std::uint32_t top = img.At(20, 2), bottom = img.At(20, 717);
  EXPECT_GT(channel(top, 0), channel(top, 16));
  EXPECT_GT(channel(bottom, 16), channel(top, 16) + 60);
  // The title: light pixels across the upper middle band.
  engine::Color paper = content::palette::PAPER;
  int light = 0;
  for (int y = 200; y < 360; ++y)
    for (int x = 280; x < 1000; ++x) {
      engine::Color c = engine::Texture::Unpack(img.At(x, y));
      if (std::abs(c.r - paper.r) < 0.05f && std::abs(c.g - paper.g) < 0.05f) ++light;
    }
  EXPECT_GT(light, 15000);
  // The prompt: dark ink pixels in the lower band.
  int ink = 0;
  for (int y = 520; y < 600; ++y)
    for (int x = 400; x < 880; ++x)
      if (channel(img.At(x, y), 16) < 90) ++ink;
  EXPECT_GT(ink, 500);
}

}  // namespace
