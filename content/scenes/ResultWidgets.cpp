/*
 * Builds the score pieces of the play screen and the result panel by creating UI objects under a
 * parent and attaching the scripts that fill them in. The scripts read shared variables from the
 * catalogue (current score, level or endless best, run coins), so callers pass only layout and,
 * for some pieces, an event. Where an event is used, a listener on an object ties it to a script's
 * refresh method or to a small callback. StarRow and BestLine return their script so that a caller
 * can wire further refreshes to it.
 */
#include "content/scenes/ResultWidgets.h"

#include "content/Catalogue.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameEventListener.h"
#include "game/scoring/ShowTextOfInteger.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// An empty rectangle to lay a row out in.
GameObject& Row(GameObject& parent, const char* name, engine::Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& o = parent.scene().CreateObject(name, &parent);
  // Place takes the size before the position, the reverse of this function's own parameters; both
  // are Vec2, so a swap would still compile.
  engine::RectTransform::Require(o).Place(anchor, size, position);
  return o;
}

}  // namespace

GameObject& MakeScorePlate(GameObject& parent, const char* name, Vec2 size) {
  // The anchor is the parent's top left corner and y grows upwards, so half the size plus a margin
  // moves the centre inwards. A 420 by 190 plate is centred at (250, -125), leaving 40 units at
  // the left and 30 at the top.
  return widgets::MakePanel(parent, {.name = name,
                                     .place = {.anchor = {0, 1}, .size = size, .position = {size.x / 2 + 40, -size.y / 2 - 30}},
                                     .color = palette::PANEL,
                                     .cornerRadius = 36,
                                     .raycastTarget = false})
      .gameObject();
}

game::StarsScript& StarRow(GameObject& parent, const StarRowDef& def) {
  // Stars sit 1.1 sizes apart and together span 3.2 sizes, so a width of 3.3 holds them. At size
  // 64 their centres are at -70.4, 0 and 70.4 in a row 211.2 wide.
  GameObject& row = Row(parent, "Stars", {0.5f, 0.5f}, def.position, {def.size * 3.3f, def.size});
  auto& stars = row.AddComponent<game::StarsScript>();
  stars.floatVariable = Assets().currentScore;
  stars.activeColor = palette::ACCENT;
  stars.disabledColor = palette::STAR_OFF;
  // Added from left to right, so index 0 is the leftmost star; each starts in the unlit colour.
  for (int i = -1; i <= 1; ++i) stars.stars.emplace_back(icons::MakeStar(row, {i * def.size * 1.1f, 0}, def.size, palette::STAR_OFF));
  if (def.refreshOn) {
    auto& listener = row.AddComponent<game::GameEventListener>();
    listener.Event = def.refreshOn;
    listener.Response.Wire(Ref<game::StarsScript>(stars), &game::StarsScript::RefreshStars);
  }
  return stars;
}

game::HighscoreScript& BestLine(GameObject& parent, const BestLineDef& def) {
  // Each half is four font sizes wide. At size 52 the halves are 208, the labels 198 wide and
  // centred at -114 and 114, which leaves a gap of 30 between the right-aligned caption and the
  // left-aligned value.
  const float height = def.fontSize * 1.4f, half = def.fontSize * 4;
  GameObject& row = Row(parent, "Best", def.anchor, def.position, {2 * half, height});
  widgets::MakeLabel(row, {.name = "BestCaption",
                           .key = "score.best",
                           .place = {.size = {half - 10, height}, .position = {-half / 2 - 10, 0}},
                           .fontSize = def.fontSize,
                           .color = palette::PAPER,
                           .alignment = engine::TextAnchor::MiddleRight});
  engine::TextLabel& value = widgets::MakeLabel(row, {.name = "BestValue",
                                                      .text = "0",
                                                      .place = {.size = {half - 10, height}, .position = {half / 2 + 10, 0}},
                                                      .fontSize = def.fontSize,
                                                      .color = palette::ACCENT,
                                                      .alignment = engine::TextAnchor::MiddleLeft,
                                                      .bold = true});
  auto& best = value.gameObject().AddComponent<game::HighscoreScript>();
  Catalogue& assets = Assets();
  // Only one source is set, and the other keeps its default; the endless best is a single
  // variable, while the level best goes through the container.
  if (def.levelBest)
    best.LevelContainer = assets.levelContainer;
  else
    best.highscoreVariable = assets.endlessHighScore;
  // Without an event no listener is added, and the caller can wire UpdateText through the returned
  // script, as the endless result panel does.
  if (def.refreshOn) {
    auto& listener = value.gameObject().AddComponent<game::GameEventListener>();
    listener.Event = def.refreshOn;
    listener.Response.Wire(Ref<game::HighscoreScript>(best), &game::HighscoreScript::UpdateText);
  }
  return best;
}

void NewBestBadge(GameObject& parent, GameObject& listener, Vec2 position) {
  engine::Image& badge = widgets::MakePanel(parent, {.name = "NewBest",
                                                     .place = {.size = {250, 70}, .position = position},
                                                     .color = palette::DANGER,
                                                     .cornerRadius = 35,
                                                     .raycastTarget = false});
  widgets::MakeLabel(badge.gameObject(), {.name = "NewBestText",
                                          .key = "score.newBest",
                                          .place = {.size = {240, 70}},
                                          .fontSize = 36,
                                          .color = palette::PAPER,
                                          .bold = true});
  badge.gameObject().SetActive(false);
  // The listener goes on the separate object because the badge has just been switched off. This
  // function never hides the badge again once it is shown.
  auto& shows = listener.AddComponent<game::GameEventListener>();
  shows.Event = Assets().newHighscore;
  // The callback outlives this call, so it keeps its own Ref and tests it before use.
  shows.Response.Wire([b = Ref<GameObject>(badge.gameObject())] {
    if (b) b->SetActive(true);
  });
}

void CoinsEarned(GameObject& parent, Vec2 position) {
  constexpr float HEIGHT = 70;
  // The pieces are placed by hand across -260 to 260: caption up to -10, coin from 7 to 63, plus
  // from 65 to 105, value from 105 to 255. Widening one means moving its neighbours.
  GameObject& row = Row(parent, "CoinsEarned", {0.5f, 0.5f}, position, {520, HEIGHT});
  widgets::MakeLabel(row, {.name = "CoinsCaption",
                           .key = "score.coins",
                           .place = {.size = {250, HEIGHT}, .position = {-135, 0}},
                           .fontSize = 44,
                           .color = palette::PAPER,
                           .alignment = engine::TextAnchor::MiddleRight});
  icons::MakeCoin(row, {35, 0}, 56);
  widgets::MakeLabel(row, {.name = "Plus",
                           .text = "+",
                           .place = {.size = {40, HEIGHT}, .position = {85, 0}},
                           .fontSize = 48,
                           .color = palette::ACCENT,
                           .bold = true});
  widgets::MakeLabel(row, {.name = "CoinsValue",
                           .text = "0",
                           .place = {.size = {150, HEIGHT}, .position = {180, 0}},
                           .fontSize = 48,
                           .color = palette::ACCENT,
                           .alignment = engine::TextAnchor::MiddleLeft,
                           .bold = true})
      .gameObject()
      .AddComponent<game::ShowTextOfInteger>()
      .variable = Assets().runCoins;
}

}  // namespace content
