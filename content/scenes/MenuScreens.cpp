/*
 * Builds the level list, the settings and the rating popup under a root the caller passes in, plus
 * the title and Back button that full screens share. These three screens start hidden and come
 * back as their MenuNavigation, and the caller wires whatever opens them. The list and the
 * settings take the screen to return to and swap with it, while the popup lies over the screen
 * below and gives it back its input on closing. Handlers run long after the builders have
 * returned, so they hold Ref handles or copies instead of the builders' local references.
 */
#include "content/scenes/MenuScreens.h"

#include <string>

#include "content/Catalogue.h"
#include "content/audio/AudioCatalogue.h"
#include "content/character/Controls.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "game/audio/MixerGroupSwitch.h"
#include "game/scenes/JumpLevelNameScript.h"
#include "game/scenes/MenuLevelButton.h"
#include "game/ui/RatePopup.h"

namespace content {
namespace {

using engine::Ref;
using engine::Vec2;

// A full row is 5 cards of 260 and 4 gaps of 30, so 1420 wide; check that width against the screen
// when changing any of these three values.
constexpr Vec2 CARD{260, 236};
constexpr float CARD_GAP = 30;
constexpr int CARDS_PER_ROW = 5;

// A level's card: its number, its title, its three stars; locked (not interactable) until the
// menu level button finds enough stars.
engine::Button& LevelCard(engine::GameObject& grid, game::LevelSO& level, Vec2 position, game::SceneFader& fader) {
  Catalogue& assets = Assets();
  // The index counts from 0 and the player's numbering from 1, so index 0 gives the object
  // "Level1" and the number 1.
  engine::Image& face = widgets::MakePanel(grid, {.name = "Level" + std::to_string(level.index + 1),
                                                  .place = {.size = CARD, .position = position},
                                                  .color = engine::Color{1, 1, 1, 1},
                                                  .cornerRadius = 34});
  engine::GameObject& card = face.gameObject();
  auto& button = card.AddComponent<engine::Button>();
  button.interactable = false;  // the level button unlocks it
  // This assigns the whole colour set, so the override of the selected colour has to come after it
  // or it would be lost.
  button.colors = widgets::ControlColors(palette::PAPER);
  button.colors.selected = engine::Color::Bytes(160, 210, 255);
  // The level is bound when the card is built, so a press needs no lookup of which card was hit.
  button.onClick.Wire(Ref<game::SceneFader>(fader), &game::SceneFader::FadeTo, Ref<game::LevelSO>(level));

  widgets::MakeLabel(card, {.name = "Number",
                            .text = std::to_string(level.index + 1),
                            .place = {.size = {CARD.x, 100}, .position = {0, 58}},
                            .fontSize = 84,
                            .bold = true});
  // Made without text or key: the script is handed the level and supplies the title.
  widgets::MakeLabel(card,
                     {.name = "Title", .place = {.size = {CARD.x - 24, 66}, .position = {0, -14}}, .fontSize = 26})
      .gameObject()
      .AddComponent<game::JumpLevelNameScript>()
      .Level = level;

  auto& stars = card.AddComponent<game::MenuLevelButton>();
  stars.level = level;
  stars.TotalStars = assets.totalStars;
  stars.activeStarColor = palette::ACCENT;
  // The centres fall at x = -64, 0 and 64; with stars 56 wide that leaves 8 between neighbours.
  // Slot 0 is the leftmost star, and they start in the unearned colour.
  for (int i = 0; i < 3; ++i)
    stars.stars[static_cast<std::size_t>(i)] = icons::MakeStar(card, {(i - 1) * 64.0f, -80}, 56, palette::STAR_OFF);
  return button;
}

// Undoes what the opener did: it hides the popup and makes the screen below interactable again.
// Either object may be gone by then, and a screen without a CanvasGroup is left as it is.
void Close(const Ref<engine::GameObject>& popup, const Ref<engine::GameObject>& under) {
  if (popup) popup->SetActive(false);
  if (under)
    if (auto* group = under->GetComponent<engine::CanvasGroup>()) group->interactable = true;
}

}  // namespace

void MakeScreenTitle(engine::GameObject& screen, const std::string& key) {
  widgets::MakeLabel(screen, {.name = "ScreenTitle",
                              .key = key,
                              .place = {.anchor = {0.5f, 1}, .size = {1100, 140}, .position = {0, -90}},
                              .fontSize = 84,
                              .color = palette::PAPER,
                              .bold = true});
}

// The same action goes to the button and to the screen's onBack, so both ways of leaving do the
// same thing.
engine::Button& MakeBackButton(game::MenuNavigation& screen, const std::function<void()>& back) {
  engine::Button& button = widgets::MakeMenuButton(
      screen.gameObject(),
      {.name = "Back", .key = "menu.back", .place = {.anchor = {0, 1}, .size = {240, 96}, .position = {170, -90}}});
  button.onClick.Wire(back);
  screen.onBack.Wire(back);
  return button;
}

game::MenuNavigation& MakeLevelList(engine::GameObject& root, game::SceneFader& fader, engine::GameObject& previous) {
  game::MenuNavigation& screen = MakeScreen(root, {.name = "LevelsScreen", .shown = false});
  engine::GameObject& o = screen.gameObject();
  MakeScreenTitle(o, "menu.levels");
  MakeBackButton(screen, SwitchScreens(o, previous));
  MakeCounter(
      o, {.name = "Stars", .anchor = {1, 1}, .position = {-180, -90}, .coin = false, .variable = Assets().totalStars});

  // Rows of five, each row centred, the grid a little below the middle.
  auto& levels = Assets().levels;
  const int count = static_cast<int>(levels.size());
  // Division rounded up: 12 levels give (12 + 4) / 5 = 3 rows, 10 give 2, and none give 0, in
  // which case the loop below makes no card and firstSelected is not set here.
  const int rows = (count + CARDS_PER_ROW - 1) / CARDS_PER_ROW;
  const float pitchX = CARD.x + CARD_GAP, pitchY = CARD.y + CARD_GAP;
  // Height of the first row's centre, with y pointing up. For 3 rows the pitch is 266, so top is
  // 266 - 40 = 226 and the rows sit at 226, -40 and -306, centred on -40.
  const float top = (rows - 1) * pitchY / 2 - 40;
  for (int i = 0; i < count; ++i) {
    const int row = i / CARDS_PER_ROW, col = i % CARDS_PER_ROW;
    // Only the last row can be short: with 12 levels, row 2 holds 12 - 10 = 2 cards, placed at x =
    // -145 and 145, while a full row runs from -580 to 580.
    const int inRow = std::min(CARDS_PER_ROW, count - row * CARDS_PER_ROW);
    const Vec2 at{(col - (inRow - 1) / 2.0f) * pitchX, top - row * pitchY};
    engine::Button& card = LevelCard(o, levels[static_cast<std::size_t>(i)], at, fader);
    if (i == 0) screen.firstSelected = card;  // the first level is always open
  }
  return screen;
}

game::MenuNavigation& MakeSettings(engine::GameObject& root, engine::GameObject& previous) {
  Catalogue& assets = Assets();
  AudioCatalogue& audio = AudioAssets();
  game::MenuNavigation& screen = MakeScreen(root, {.name = "SettingsScreen", .shown = false});
  engine::GameObject& o = screen.gameObject();
  MakeScreenTitle(o, "menu.settings");
  MakeBackButton(screen, SwitchScreens(o, previous));
  engine::GameObject& panel = widgets::MakePanel(o, {.name = "Panel",
                                                     .place = {.size = {1240, 600}, .position = {0, -60}},
                                                     .color = palette::PANEL,
                                                     .cornerRadius = 40,
                                                     .raycastTarget = false})
                                  .gameObject();
  // Copied into the handlers of both control settings, so a change is saved at once and not when
  // the screen closes.
  auto save = [loader = Ref<game::GameLoaderSO>(assets.gameLoader)] {
    if (loader) loader->SavePlayerData();
  };

  // --- left: the controls: the scheme's picture, the button that changes it, invert ---
  game::ShowControlTypeImage& picture =
      MakeSchemePicture(panel, assets.controlSettings, {.size = {360, 190}, .position = {-320, 140}});
  engine::Button& change = widgets::MakeMenuButton(
      panel,
      {.name = "ChangeControls", .key = "controls.change", .place = {.size = {360, 100}, .position = {-320, -20}}});
  // Three handlers share this click, wired as change, redraw, save; the last two depend on the
  // scheme having already changed.
  change.onClick.Wire([settings = Ref<game::ControlTypeControllerSO>(assets.controlSettings)] {
    if (settings) settings->ChangeControlType();
  });
  change.onClick.Wire(Ref<game::ShowControlTypeImage>(picture), &game::ShowControlTypeImage::UpdateText);
  change.onClick.Wire(save);
  screen.firstSelected = change;
  engine::Toggle& invert =
      MakeInvertToggle(panel, assets.controlSettings, {.size = {360, 84}, .position = {-320, -160}}, palette::PAPER);
  // The new value is dropped because the save takes no argument; the toggle itself was given the
  // settings when it was made.
  invert.onValueChanged.Wire([save](bool) { save(); });

  // --- right: music and sound on or off, kept in the preferences ---
  struct Switch {
    const char* name;
    const char* key;
    // Dereferenced below without a check, so the audio catalogue must have its groups before this
    // screen is built.
    engine::AudioMixerGroup* group;
    const char* preference;
    float y;
  } switches[] = {{"Music", "menu.music", audio.musicSwitch, MUSIC_OFF_KEY, 90},
                  {"Sound", "menu.sound", audio.soundSwitch, SOUND_OFF_KEY, -50}};
  for (const Switch& s : switches) {
    engine::Toggle& toggle = widgets::MakeToggle(panel, {.name = s.name,
                                                         .key = s.key,
                                                         .place = {.size = {420, 96}, .position = {300, s.y}},
                                                         .fontSize = 52,
                                                         .captionColor = palette::PAPER});
    // Each switch carries its own preference key, so these toggles do not call the save used by
    // the controls.
    auto& sw = toggle.gameObject().AddComponent<game::MixerGroupSwitch>();
    sw.group = *s.group;
    sw.preferenceKey = s.preference;
    toggle.onValueChanged.Wire(Ref<game::MixerGroupSwitch>(sw), &game::MixerGroupSwitch::SetOn);
  }
  return screen;
}

// The opener must turn off the interactable flag of the CanvasGroup on `under` when it shows the
// popup; closing turns it back on. Back, RateNow and Later all close through the same function, so
// none can leave the screen below unresponsive.
game::MenuNavigation& MakeRatePopup(engine::GameObject& root, engine::GameObject& under) {
  game::MenuNavigation& screen = MakeScreen(root, {.name = "RatePopup", .shown = false});
  engine::GameObject& o = screen.gameObject();
  const Ref<engine::GameObject> self(o), below(under);
  auto close = [self, below] { Close(self, below); };
  screen.onBack.Wire(close);
  // A dim veil that keeps presses off the screen below.
  widgets::MakePanel(o, {.name = "Veil", .place = {.fill = true}, .color = palette::INK.WithAlpha(0.55f)});
  // Full alpha replaces the palette's own, so the veil and the menu do not show through behind the
  // question.
  engine::GameObject& panel =
      widgets::MakePanel(
          o,
          {.name = "Panel", .place = {.size = {1040, 520}}, .color = palette::PANEL.WithAlpha(1), .cornerRadius = 40})
          .gameObject();
  widgets::MakeLabel(panel, {.name = "Question",
                             .key = "menu.rate.question",
                             .place = {.size = {900, 220}, .position = {0, 90}},
                             .fontSize = 50,
                             .color = palette::PAPER});
  auto& popup = o.AddComponent<game::RatePopup>();
  engine::Button& now = widgets::MakeMenuButton(panel, {.name = "RateNow",
                                                        .key = "menu.rate.yes",
                                                        .place = {.size = {400, 104}, .position = {-230, -140}},
                                                        .fontSize = 40});
  // Opening the page is wired ahead of closing, since the RatePopup component sits on the very
  // object that closing deactivates.
  now.onClick.Wire(Ref<game::RatePopup>(popup), &game::RatePopup::OpenURL, std::string(STORE_URL));
  now.onClick.Wire(close);
  engine::Button& later = widgets::MakeMenuButton(panel, {.name = "Later",
                                                          .key = "menu.rate.later",
                                                          .place = {.size = {400, 104}, .position = {230, -140}},
                                                          .fontSize = 40});
  later.onClick.Wire(close);
  screen.firstSelected = now;
  return screen;
}

}  // namespace content
