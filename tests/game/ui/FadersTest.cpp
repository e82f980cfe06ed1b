// Panel fades (progress, input while shown, the shortest fade) and the one-second image fades.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/CanvasFader.h"
#include "game/ui/FaderImageScript.h"
#include "game/ui/LevelUIManagerScript.h"
#include "tests/support/EngineTest.h"

namespace {

// Alpha equals the curve's time, also beyond 0..1, so each written value shows the progress used.
const engine::Curve IDENTITY = engine::Curve::Linear(-20, -20, 20, 20);

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "step " << i;
}

class CanvasFaderTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  engine::CanvasGroup* group = nullptr;

  game::CanvasFader& Panel(bool shown, bool identityCurves = true) {
    auto& o = scene->CreateObject("Panel");
    group = &o.AddComponent<engine::CanvasGroup>();
    auto& f = o.AddComponent<game::CanvasFader>();
    f.enabledOnStart = shown;
    if (identityCurves) f.curveIn = f.curveOut = IDENTITY;
    Frames(1, 1 / 60.0f);
    return f;
  }
  bool TakesInput() const { return group->interactable && group->blocksRaycasts; }
};

TEST_F(CanvasFaderTest, APanelHiddenOnStartIsTransparentAndIgnoresInput) {
  auto& f = Panel(false);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(f.enabledOnStart);
  Panel(true);  // a shown panel is left as the scene made it
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(TakesInput());
}

TEST_F(CanvasFaderTest, FadeInFollowsItsCurveByProgressAndTakesInputFromTheFirstFrame) {
  auto& f = Panel(false);
  f.FadeIn(0.5f);
  EXPECT_TRUE(TakesInput());
  EXPECT_TRUE(f.enabledOnStart);
  std::vector<float> alphas{group->alpha};
  for (int i = 0; i < 35; ++i) {
    E().Frame(1 / 60.0f);
    alphas.push_back(group->alpha);
  }
  for (int k = 0; k < 29; ++k) EXPECT_NEAR(alphas[static_cast<std::size_t>(k)], (k + 1) / 30.0f, 1e-4f) << k;
  // It ends once the progress reaches 1, around the thirtieth step, and writes nothing more.
  EXPECT_NEAR(alphas.back(), 1.0f, 1.5f / 30);
  EXPECT_EQ(alphas[32], alphas.back());
}

TEST_F(CanvasFaderTest, FadeInDoesNothingOnAShownPanelOrOneStillFadingOut) {
  auto& f = Panel(true);
  group->alpha = 0.6f;
  f.FadeIn(1);
  EXPECT_EQ(group->alpha, 0.6f);

  f.FadeOut(1);
  Frames(10, 0.02f);
  const float fading = group->alpha;
  f.FadeIn(1);  // still enabled until the fade-out ends
  EXPECT_EQ(group->alpha, fading);
  Frames(60, 0.02f);
  EXPECT_FALSE(TakesInput());
  EXPECT_LT(group->alpha, 0.0f);  // the last step went just past the curve's start
}

TEST_F(CanvasFaderTest, FadeOutOfZeroJumpsPastTheCurveAndStopsInputAFrameLater) {
  auto& f = Panel(true);
  f.FadeOut(0);
  EXPECT_NEAR(group->alpha, 1 - (1 / 60.0f) / 0.001f, 1e-2f);
  EXPECT_TRUE(TakesInput());
  E().Frame(1 / 60.0f);
  EXPECT_FALSE(TakesInput());
  EXPECT_FALSE(f.enabledOnStart);
  f.FadeOut(0);  // already off
  EXPECT_NEAR(group->alpha, 1 - (1 / 60.0f) / 0.001f, 1e-2f);
}

TEST_F(CanvasFaderTest, FadeInOfZeroUsesAThousandthOfASecond) {
  auto& f = Panel(false);
  f.FadeIn(0);
  EXPECT_NEAR(group->alpha, (1 / 60.0f) / 0.001f, 1e-2f);
  E().Frame(1 / 60.0f);
  EXPECT_NEAR(group->alpha, (1 / 60.0f) / 0.001f, 1e-2f);  // ended after its one step
  EXPECT_TRUE(TakesInput());
}

TEST_F(CanvasFaderTest, EmptyCurvesBecomeStraightLinesFromZeroToOne) {
  auto& f = Panel(false, false);
  f.FadeIn(1);
  std::vector<float> alphas{group->alpha};
  for (int i = 0; i < 4; ++i) {
    E().Frame(0.25f);
    alphas.push_back(group->alpha);
  }
  // The first step used the start frame's 1/60 s; the held end value follows the last key.
  const float p0 = 1 / 60.0f;
  ExpectNear(alphas, {p0, p0 + 0.25f, p0 + 0.5f, p0 + 0.75f, 1.0f});
}

class ImageFadeTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  const engine::Color base{0.2f, 0.4f, 0.6f, 0.9f};

  engine::Image& MakeImage() {
    auto& image = scene->CreateObject("Cover").AddComponent<engine::Image>();
    image.color = base;
    return image;
  }
  // The image's alpha after each of `frames` frames of 0.25 s, its colour checked on the way.
  std::vector<float> Run(engine::Image& image, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      E().Frame(0.25f);
      EXPECT_EQ(image.color.WithAlpha(0), base.WithAlpha(0));
      out.push_back(image.color.a);
    }
    return out;
  }
};

TEST_F(ImageFadeTest, FaderImageFadesForOneSecondOnStartAndAgainOnFadeOut) {
  engine::Image& image = MakeImage();
  auto& f = image.gameObject().AddComponent<game::FaderImageScript>();
  f.curve = IDENTITY;
  ExpectNear(Run(image, 6), {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f});
  f.FadeOut();
  EXPECT_NEAR(image.color.a, 0.25f, 1e-4f);
  ExpectNear(Run(image, 4), {0.5f, 0.75f, 1.0f, 1.0f});
}

TEST_F(ImageFadeTest, LevelUIManagerFadesItsImageOnlyWhenAsked) {
  engine::Image& image = MakeImage();
  auto& ui = scene->CreateObject("LevelUI").AddComponent<game::LevelUIManagerScript>();
  ui.faderImage = image;
  ui.curve = IDENTITY;
  ExpectNear(Run(image, 3), {0.9f, 0.9f, 0.9f});
  ui.FadeOut();
  ExpectNear(Run(image, 5), {0.5f, 0.75f, 1.0f, 1.0f, 1.0f});
}

}  // namespace
