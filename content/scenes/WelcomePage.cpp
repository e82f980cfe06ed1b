// 0WelcomePage: the title screen. The game's name over the sky and a prompt; a tap, a click, Space,
// Enter or a controller's south button goes on to the main menu, and going back leaves the game.
// It makes the boot objects (the loader and the sound controller) that every later scene keeps.
#include "content/Scenes.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "game/player/StartOnPress.h"

namespace content {

void BuildWelcomePage(engine::Scene& scene) {
  MenuSceneParts menu = MakeMenuScene(scene, "TitleCanvas");
  engine::GameObject& root = *menu.root;
  scene.CreateObject("Welcome");

  // --- a few clouds drifting nowhere, the title over its shadow, the prompt ---
  struct Cloud {
    engine::Vec2 pos, size;
  } clouds[] = {
      {{-620, 330}, {360, 90}}, {{-470, 380}, {200, 110}}, {{560, 250}, {420, 100}}, {{700, 300}, {220, 120}}};
  for (const auto& c : clouds)
    widgets::MakePanel(root, {.name = "Cloud",
                              .place = {.size = c.size, .position = c.pos},
                              .color = palette::CLOUD,
                              .cornerRadius = c.size.y * 0.5f,
                              .raycastTarget = false});
  for (bool shadow : {true, false})
    widgets::MakeLabel(root, {.name = shadow ? "TitleShadow" : "Title",
                              .key = "game.title",
                              .place = {.anchor = {0.5f, 0.62f},
                                        .size = {1600, 300},
                                        .position = shadow ? engine::Vec2{8, -10} : engine::Vec2{}},
                              .fontSize = 230,
                              .color = shadow ? palette::SHADOW : palette::PAPER,
                              .bold = true});
  widgets::MakeLabel(root, {.name = "Prompt",
                            .key = "welcome.tapToStart",
                            .place = {.anchor = {0.5f, 0.22f}, .size = {1400, 100}},
                            .fontSize = 64});

  // --- a tap anywhere or a key goes to the menu; back leaves the game ---
  {
    game::SceneFader& fader = *menu.fader;
    auto toMenu = [f = engine::Ref<game::SceneFader>(fader)] {
      if (f) f->GoToMenu();
    };
    auto& area =
        widgets::MakePanel(root, {.name = "StartArea", .place = {.fill = true}, .color = palette::PAPER.WithAlpha(0)});
    area.gameObject().AddComponent<engine::Button>().onClick.Wire(toMenu);
    area.gameObject().AddComponent<game::StartOnPress>().onPress.Wire(toMenu);
    auto& nav = MakeScreen(root, {.name = "WelcomeScreen"});
    nav.navigate = false;  // nothing to choose: any press goes on
    nav.onBack.Wire([] { engine::Application::Quit(); });
  }
}

}  // namespace content
