// The game in windows of every shape, from a phone held upright to a wide monitor: the title fits,
// and through the launch and the glide the character stays inside the view and clear of the
// on-screen controls. Each size is drawn as a screenshot into the test's data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Random.h"
#include "content/character/CharacterParts.h"
#include "engine/input/Input.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Bounds;
using engine::Vec2;

constexpr float DT = 1.0f / 60;

struct Size {
  int w, h;
};

class WindowSizesTest : public testsupport::GameTest, public testing::WithParamInterface<Size> {
 protected:
  WindowSizesTest() {
    engine::Screen::SetSize(GetParam().w, GetParam().h);
    engine::Random::Seed(1);  // the same hills every time
    content::RegisterScenes(E().Scenes());
  }
  engine::GameObject* Find(const char* name) { return E().Scenes().Find(name); }

  // The screen box of everything drawn of the character.
  Bounds CharacterOnScreen() {
    Bounds box;
    engine::Camera* cam = engine::Camera::Main();
    for (auto* r : Find(content::parts::ROOT)->GetComponentsInChildren<engine::SpriteRenderer>()) {
      const Bounds b = r->Bounds();
      if (b.Empty()) continue;
      for (Vec2 c : {b.min, b.max, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.min.y}})
        box.Encapsulate(cam->WorldToScreenPoint({c, 0}).xy());
    }
    return box;
  }
  // The screen box of a UI element (canvas space is screen pixels, y up).
  static Bounds OnScreen(const engine::RectTransform& r) {
    Vec2 corners[4];
    r.GetWorldCorners(corners);
    Bounds b;
    for (Vec2 c : corners) b.Encapsulate(c);
    return b;
  }
  static bool Overlap(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  void Screenshot(const std::string& name) {
    engine::OffscreenDevice dev(GetParam().w, GetParam().h);
    ASSERT_TRUE(dev.Ok());
    engine::SceneRenderer::Render(dev);
    std::string error;
    EXPECT_TRUE(dev.SavePng(dataDir.Path() / (name + ".png"), &error)) << error;
    if (const char* keep = std::getenv("RAGWING_TEST_SHOTS"))  // to look at them
      dev.SavePng(std::filesystem::path(keep) / (std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "-" + name + ".png"), &error);
  }
};

TEST_P(WindowSizesTest, TheTitleFitsTheScreen) {
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(2, DT);
  Screenshot("title");
  const Bounds screen{{0, 0}, {float(GetParam().w), float(GetParam().h)}};
  for (const char* name : {"Title", "Prompt"}) {
    SCOPED_TRACE(name);
    const Bounds b = OnScreen(*engine::RectTransform::Of(*Find(name)));
    EXPECT_TRUE(screen.Contains(b.min) && screen.Contains(b.max))
        << b.min.x << "," << b.min.y << " .. " << b.max.x << "," << b.max.y;
  }
}

TEST_P(WindowSizesTest, TheCharacterStaysInViewAndClearOfTheHudThroughTheFlight) {
  for (const char* scene : {content::WORLD_TEST_SCENE, content::FLIGHT_TEST_SCENE}) {
    SCOPED_TRACE(scene);
    E().Scenes().LoadScene(scene);
    Frames(2, DT);
    const Bounds screen{{0, 0}, {float(GetParam().w), float(GetParam().h)}};
    // What the HUD shows: each active picture or text directly on the controls' or the HUD's canvas.
    auto hud = [&] {
      std::vector<Bounds> out;
      for (const char* canvas : {"Controls", "Hud"}) {
        engine::GameObject* c = Find(canvas);
        if (!c) continue;
        for (engine::Transform* t : c->transform().Children()) {
          engine::GameObject& o = t->gameObject();
          if (o.ActiveInHierarchy() && (o.GetComponent<engine::Image>() || o.GetComponent<engine::TextLabel>()))
            out.push_back(OnScreen(*engine::RectTransform::Of(o)));
        }
      }
      return out;
    };
    auto check = [&](const std::string& when) {
      SCOPED_TRACE(when);
      const Bounds c = CharacterOnScreen();
      ASSERT_FALSE(c.Empty());
      EXPECT_TRUE(screen.Contains(c.min) && screen.Contains(c.max))
          << "character at " << c.min.x << "," << c.min.y << " .. " << c.max.x << "," << c.max.y;
      for (const Bounds& h : hud())
        EXPECT_FALSE(Overlap(c, h)) << "under the HUD at " << h.min.x << "," << h.min.y << " .. " << h.max.x << ","
                                    << h.max.y;
    };
    check("at the start");
    Screenshot(std::string(scene) + "-start");
    engine::Input::SetAxis("Horizontal", 1);
    Frames(30, DT);
    engine::Input::SetAxis("Jump", 1);
    Frames(1, DT);
    engine::Input::SetAxis("Jump", 0);
    engine::Input::SetAxis("Horizontal", 0);
    float smallest = 1e9f;
    for (int i = 1; i <= 8; ++i) {
      Frames(30, DT);
      check("after " + std::to_string(i * 0.5f) + " s");
      const Bounds c = CharacterOnScreen();
      smallest = std::min(smallest, std::max(c.Size().x, c.Size().y));
    }
    // Large enough at flight zoom for its change of shape to show: a tenth of the screen or more.
    EXPECT_GE(smallest, 0.1f * std::min(GetParam().w, GetParam().h));
    Screenshot(std::string(scene) + "-flight");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizesTest,
                         testing::Values(Size{480, 800}, Size{800, 600}, Size{1280, 720}, Size{2560, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
