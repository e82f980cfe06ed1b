// 1MainMenu: the game's hub. Its first screen offers the levels, the endless mode (and its online
// leaderboard), the shop, the tutorial and the settings, with the money and the stars earned, the
// version, the web page and, after a few long sessions, the rating prompt. A fresh installation is
// sent to the tutorial once.
#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/online/LeaderboardPanel.h"
#include "content/scenes/MenuScreens.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "engine/ui/RectTransform.h"
#include "game/online/LeaderboardButton.h"
#include "game/scenes/LoadTutorial.h"
#include "game/ui/RateButton.h"
#include "game/ui/VersionTextScript.h"
#include "game/ui/WebLinkScript.h"

namespace content {
namespace {

using engine::Ref;
using game::SceneFader;

// The title over its shadow.
void Title(engine::GameObject& screen) {
  for (bool shadow : {true, false})
    widgets::MakeLabel(screen, {.name = shadow ? "TitleShadow" : "Title",
                                .key = "game.title",
                                .place = {.anchor = {0.5f, 1},
                                          .size = {1200, 200},
                                          .position = shadow ? engine::Vec2{6, -180} : engine::Vec2{0, -174}},
                                .fontSize = 150,
                                .color = shadow ? palette::SHADOW : palette::PAPER,
                                .bold = true});
}

// The endless mode's leaderboard, behind a button beside Endless that is there while the player
// is signed in to the online services.
void Leaderboard(engine::GameObject& root, engine::GameObject& main, engine::Button& endless) {
  game::MenuNavigation& screen = MakeScreen(root, {.name = "LeaderboardScreen", .shown = false});
  engine::GameObject& o = screen.gameObject();
  MakeScreenTitle(o, "menu.leaderboard.title");
  MakeBackButton(screen, SwitchScreens(o, main));
  MakeLeaderboardPanel(o, {.place = {.size = {1240, 780}, .position = {0, -70}}});

  const engine::Vec2 beside = engine::RectTransform::Of(endless.gameObject())->AnchoredPosition();
  engine::Button& button =
      widgets::MakeMenuButton(endless.gameObject().transform().Parent()->gameObject(),
                              {.name = "Leaderboard",
                               .key = "menu.leaderboard",
                               .place = {.anchor = {0.5f, 1}, .size = {300, 100}, .position = {beside.x + 470, beside.y}},
                               .fontSize = 36});
  button.gameObject().AddComponent<game::LeaderboardButton>();  // hides itself while signed out
  button.onClick.Wire(SwitchScreens(main, o));
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  MenuSceneParts menu = MakeMenuScene(scene, "MenuCanvas");
  engine::GameObject& root = *menu.root;
  SceneFader& fader = *menu.fader;
  Catalogue& assets = Assets();
  // Before anything starts: a fresh installation goes to the tutorial first.
  scene.CreateObject("LoadTutorial").AddComponent<game::LoadTutorial>();

  // --- the first screen: title, the column of choices, money and stars, the corners ---
  game::MenuNavigation& main = MakeScreen(root, {.name = "MainScreen"});
  engine::GameObject& mainObject = main.gameObject();
  main.onBack.Wire(Ref<SceneFader>(fader), &SceneFader::GoToHome);
  Title(mainObject);

  widgets::VerticalStack column = widgets::MakeVerticalStack(
      mainObject,
      {.name = "Choices", .place = {.anchor = {0.5f, 0.5f}, .size = {600, 600}, .position = {0, -50}}, .spacing = 18});
  auto choice = [&](const char* name, const char* key, float height) -> engine::Button& {
    return widgets::MakeMenuButton(column.Object(), {.name = name, .key = key, .place = column.Next(height)});
  };
  engine::Button& play = choice("Play", "menu.play", 124);
  engine::Button& endless = choice("Endless", "menu.endless", 100);
  engine::Button& shop = choice("Shop", "menu.shop", 100);
  engine::Button& tutorial = choice("Tutorial", "menu.tutorial", 100);
  engine::Button& settings = choice("Settings", "menu.settings", 100);
  main.firstSelected = play;
  endless.onClick.Wire(Ref<SceneFader>(fader), &SceneFader::GoToInfinite);
  shop.onClick.Wire(Ref<SceneFader>(fader), &SceneFader::GoToShop);
  tutorial.onClick.Wire(Ref<SceneFader>(fader), &SceneFader::GoToTutorial);

  MakeCounter(mainObject, {.name = "Money", .position = {180, -80}, .coin = true, .variable = assets.money});
  MakeCounter(mainObject, {.name = "Stars", .position = {470, -80}, .coin = false, .variable = assets.totalStars});

  widgets::MakeLabel(mainObject, {.name = "Version",
                                  .place = {.anchor = {0, 0}, .size = {300, 60}, .position = {190, 50}},
                                  .fontSize = 34,
                                  .color = palette::INK,
                                  .alignment = engine::TextAnchor::MiddleLeft})
      .gameObject()
      .AddComponent<game::VersionTextScript>();
  engine::Button& website =
      widgets::MakeMenuButton(mainObject, {.name = "Website",
                                           .key = "menu.website",
                                           .place = {.anchor = {1, 0}, .size = {300, 84}, .position = {-190, 66}},
                                           .fontSize = 40});
  website.onClick.Wire([] { game::WebLinkScript::OpenUrl(WEBSITE_URL); });
  engine::Button& rate =
      widgets::MakeMenuButton(mainObject, {.name = "Rate",
                                           .key = "menu.rate",
                                           .place = {.anchor = {1, 0}, .size = {300, 84}, .position = {-520, 66}},
                                           .fontSize = 40});
  rate.gameObject().AddComponent<game::RateButton>();

  // --- the other screens, each reached from here and leading back here ---
  play.onClick.Wire(SwitchScreens(mainObject, MakeLevelList(root, fader, mainObject).gameObject()));
  settings.onClick.Wire(SwitchScreens(mainObject, MakeSettings(root, mainObject).gameObject()));
  Leaderboard(root, mainObject, endless);

  game::MenuNavigation& popup = MakeRatePopup(root, mainObject);
  rate.onClick.Wire([p = Ref<engine::GameObject>(popup.gameObject()), under = Ref<engine::GameObject>(mainObject)] {
    if (under)
      if (auto* group = under->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    if (p) p->SetActive(true);
  });
}

}  // namespace content
