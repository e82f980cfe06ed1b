// The game in windows of every shape, from a phone held upright to a wide monitor: every screen
// (menus, popups, the play's HUD, pause and result) lies on the screen with no two controls over
// each other, and upright its controls are tall enough for a thumb; through the launch and the
// glide the character stays inside the view and clear of the on-screen controls. Each size is
// drawn as a screenshot into the test's data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "content/character/CharacterParts.h"
#include "engine/services/AdvertScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/player/PressableButton.h"
#include "game/scenes/LoadTutorial.h"
#include "game/ui/GamePause.h"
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
  // An object by name, shown or hidden, in any loaded scene (the persistent one included).
  engine::GameObject& Any(const std::string& name) {
    auto& scenes = E().Scenes();
    for (engine::Scene* scene : {&scenes.PersistentScene()})
      for (const auto& o : scene->Objects())
        if (o->Name() == name) return *o;
    for (const auto& scene : scenes.LoadedScenes())
      for (const auto& o : scene->Objects())
        if (o->Name() == name) return *o;
    throw std::runtime_error("no object " + name);
  }
  void Show(const std::string& name, bool shown = true) { Any(name).SetActive(shown); }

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

// What a screen shows and what takes presses, as drawn: every branch faded out is left aside, and
// so are the controls under a popup's full-screen veil.
struct ScreenContents {
  std::vector<std::pair<std::string, Bounds>> drawn, targets;
};

ScreenContents Contents() {
  ScreenContents out;
  const float screenArea = float(engine::Screen::Width()) * float(engine::Screen::Height());
  for (engine::Canvas* canvas : engine::Canvas::All()) {
    canvas->Layout();
    canvas->Walk([&](engine::GameObject& o, const engine::UiContext& ctx) {
      const engine::RectTransform* rect = engine::RectTransform::Of(o);
      if (ctx.alpha <= 0 || !rect || &o == &canvas->gameObject()) return;
      Vec2 corners[4];
      rect->GetWorldCorners(corners);
      Bounds b;
      for (Vec2 c : corners) b.Encapsulate(c);
      const std::string name = o.transform().Parent()->gameObject().Name() + "/" + o.Name();
      auto enabled = [&o]<class T>(T*) {
        T* c = o.GetComponent<T>();
        return c && c->Enabled();
      };
      if (enabled((engine::Graphic*)nullptr)) out.drawn.emplace_back(name, b);
      const engine::Graphic* g = o.GetComponent<engine::Graphic>();
      if (g && g->raycastTarget && b.Size().x * b.Size().y >= 0.95f * screenArea) out.targets.clear();
      if (enabled((engine::Selectable*)nullptr) || enabled((game::PressableButton*)nullptr) ||
          enabled((engine::VirtualJoystick*)nullptr))
        out.targets.emplace_back(name, b);
    });
  }
  return out;
}

std::string Text(const Bounds& b) {
  return std::to_string(int(b.min.x)) + "," + std::to_string(int(b.min.y)) + " .. " + std::to_string(int(b.max.x)) +
         "," + std::to_string(int(b.max.y));
}

TEST_P(WindowSizesTest, EveryScreenFitsItsControlsLieApartAndUprightTheyTakeAThumb) {
  const auto [w, h] = GetParam();
  const bool upright = h > w;
  engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);
  auto open = [this](const char* scene) {
    E().Scenes().LoadScene(scene);
    Frames(130, DT);  // its fade in, and a level's own scene added under 2Gameplay
  };
  auto pause = [this] {
    Find("ModeHud")->GetComponent<game::GamePause>()->Toggle();
    Frames(30, DT);
  };
  auto result = [this] {
    Find("ModeHud")->GetComponent<game::GamePause>()->Toggle();
    Frames(2, DT);
    content::Assets().runOver.Raise();
    Frames(40, DT);
  };
  auto screen = [this](const char* from, const char* to) {
    return [=, this] {
      Show(from, false);
      Show(to);
      Frames(2, DT);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> show;
  } cases[] = {
      {"title", [&] { open(content::WELCOME_PAGE_SCENE); }},
      {"menu", [&] { open(content::MAIN_MENU_SCENE); }},
      {"levels", screen("MainScreen", "LevelsScreen")},
      {"settings", screen("LevelsScreen", "SettingsScreen")},
      {"leaderboard", screen("SettingsScreen", "LeaderboardScreen")},
      {"name-prompt", [&] { Show("NamePrompt"); Frames(2, DT); }},
      {"rate", [&] { Show("NamePrompt", false); screen("LeaderboardScreen", "MainScreen")(); Show("RatePopup"); Frames(2, DT); }},
      {"shop", [&] { open(content::SHOP_SCENE); Show("AdvertOffer"); Frames(2, DT); }},
      {"error", [&] { Show("ErrorPopup"); Frames(2, DT); }},
      {"advert", [&] {
         Show("ErrorPopup", false);
         engine::AdvertScreen::Create(E().Scenes().ActiveScene() ? *E().Scenes().ActiveScene() : E().Scenes().PersistentScene()).Open("Advert", 5);
         Frames(2, DT);
       }},
      {"tutorial", [&] { open(content::TUTORIAL_SCENE); }},
      {"level", [&] { open(content::Assets().levels[0].Name().c_str()); }},
      {"level-pause", pause},
      {"level-result", result},
      {"endless", [&] { open(content::POINTS_LEVEL_SCENE); }},
      {"endless-pause", pause},
      {"endless-result", result},
  };
  const Bounds onScreen{{-1, -1}, {w + 1.0f, h + 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    Screenshot(std::string("screen-") + c.name);
    const ScreenContents contents = Contents();
    for (const auto& [name, b] : contents.drawn)
      EXPECT_TRUE(onScreen.Contains(b.min) && onScreen.Contains(b.max)) << name << " off the screen at " << Text(b);
    std::vector<std::pair<std::string, Bounds>> targets;
    for (const auto& t : contents.targets)  // a press-anywhere area lies under every control by design
      if (t.second.Size().x * t.second.Size().y < 0.5f * w * h) targets.push_back(t);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      for (std::size_t j = i + 1; j < targets.size(); ++j)
        EXPECT_FALSE(Overlap(targets[i].second, targets[j].second))
            << targets[i].first << " at " << Text(targets[i].second) << " over " << targets[j].first << " at "
            << Text(targets[j].second);
      if (upright) {
        EXPECT_GE(targets[i].second.Size().y, 0.07f * w) << targets[i].first << " too small for a thumb";
      }
    }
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
                         testing::Values(Size{480, 800}, Size{540, 1170}, Size{720, 1280}, Size{800, 600}, Size{1280, 720},
                                         Size{2560, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
