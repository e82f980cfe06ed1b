/*
 * Builds the leaderboard panel: a background, a loading label, and a fixed set of rows handed to
 * the Leaderboard component as its slots. MakeLeaderboardPanel works out one row height from the
 * panel's size, and Row places its labels from that height and width. Texts are left for the
 * components to fill in; here they are only created and connected.
 */
#include "content/online/LeaderboardPanel.h"

#include <algorithm>

#include "content/Catalogue.h"
#include "content/ui/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/online/LeaderboardItem.h"

namespace content {
namespace {

constexpr float MARGIN = 30;
constexpr float GAP = 6;

// One row, `width` by `height`: place, name and score, and the rename button at its right end.
game::LeaderboardItem& Row(engine::GameObject& rows, int index, float width, float height) {
  // Rows hang from the panel's top edge, so y is negative and points at the row's centre. With
  // rows 68.6 high, the second one starts 30 + 74.6 = 104.6 below the top.
  const float top = MARGIN + static_cast<float>(index) * (height + GAP);
  engine::GameObject& row =
      widgets::MakePanel(rows, {.name = "Row " + std::to_string(index + 1),
                                .place = {.anchor = {0.5f, 1}, .size = {width, height}, .position = {0, -(top + height / 2)}},
                                .color = palette::PAPER.WithAlpha(index % 2 == 0 ? 0.08f : 0.03f),
                                .cornerRadius = height * 0.3f,
                                .raycastTarget = false})
          .gameObject();
  // Sizes follow the row, so a narrow panel (an end-of-run side panel) still fits "#10", ten
  // characters of name and six digits.
  const float font = std::min(height * 0.56f, width * 0.05f);
  const float renameWidth = std::min(220.0f, width * 0.24f);
  const float pad = font * 0.5f;
  const float rankWidth = font * 2.8f, scoreWidth = font * 3.8f;
  // Columns are measured from both ends and the name takes what is left. The 16 covers 8 units on
  // either side of the rename button. For a row 1000 by 60 the font is 33.6, the rank starts at
  // 16.8, the name at about 127.7 with a width of 475, and the score at about 619.5.
  const float scoreLeft = width - renameWidth - 16 - pad - scoreWidth;
  // Takes the column's left edge and adds half its width, because the position given to the label
  // is its centre.
  auto label = [&](const char* name, float left, float labelWidth, engine::TextAnchor alignment) -> engine::TextLabel& {
    return widgets::MakeLabel(row, {.name = name,
                                    .place = {.anchor = {0, 0.5f}, .size = {labelWidth, height}, .position = {left + labelWidth / 2, 0}},
                                    .fontSize = font,
                                    .color = palette::PAPER,
                                    .alignment = alignment,
                                    .bold = true});
  };
  auto& item = row.AddComponent<game::LeaderboardItem>();
  item.rankText = label("Rank", pad, rankWidth, engine::TextAnchor::MiddleLeft);
  const float nameLeft = pad + rankWidth + pad;
  // In a very narrow row the other columns can use up the space; the name's width then stops at
  // zero instead of going negative.
  item.nameText = label("Name", nameLeft, std::max(0.0f, scoreLeft - pad - nameLeft), engine::TextAnchor::MiddleLeft);
  item.scoreText = label("Score", scoreLeft, scoreWidth, engine::TextAnchor::MiddleRight);
  item.playerColor = palette::ACCENT;

  engine::Button& rename = widgets::MakeMenuButton(
      row, {.name = "Rename",
            .key = "leaderboard.rename",
            .place = {.anchor = {1, 0.5f}, .size = {renameWidth, height * 0.86f}, .position = {-renameWidth / 2 - 8, 0}},
            .fontSize = std::min(height * 0.4f, renameWidth / 5)});
  rename.onClick.Wire([] { game::LeaderboardItem::ShowNamePrompt(); });
  item.changeNameButton = rename.gameObject();
  rename.gameObject().SetActive(false);  // the player's row shows it while renaming is allowed
  return item;
}

}  // namespace

game::Leaderboard& MakeLeaderboardPanel(engine::GameObject& parent, const LeaderboardPanelDef& def) {
  engine::GameObject& root = widgets::MakePanel(parent, {.name = def.name,
                                                         .place = def.place,
                                                         .color = palette::PANEL.WithAlpha(1),
                                                         .cornerRadius = 40,
                                                         .raycastTarget = false})
                                 .gameObject();
  engine::GameObject& loading = widgets::MakeLabel(root, {.name = "Loading",
                                                          .key = "leaderboard.loading",
                                                          .place = {.fill = true},
                                                          .fontSize = 48,
                                                          .color = palette::PAPER})
                                    .gameObject();
  engine::GameObject& rows = root.scene().CreateObject("Rows", &root);
  engine::RectTransform::Require(rows).Stretch();

  auto& board = root.AddComponent<game::Leaderboard>();
  board._leaderboardId = def.leaderboardId;
  board._loadingPanel = loading;
  board._leaderboardPanel = rows;
  board._highscoreVariable = Assets().endlessHighScore;
  // At least one row is made, which also keeps the division below from dividing by zero.
  const int count = std::max(1, def.rows);
  const float width = def.place.size.x - 2 * MARGIN;
  // Margins and the gaps between rows come off before the split: a panel 800 high with 10 rows
  // gives (800 - 60 - 54) / 10 = 68.6 each. The sizes come from def.place.size, so it must hold
  // the panel's real size.
  const float height = (def.place.size.y - 2 * MARGIN - static_cast<float>(count - 1) * GAP) / static_cast<float>(count);
  // Slots are added from top to bottom, so a slot's index matches its row's place on the panel.
  for (int i = 0; i < count; ++i) board._slots.emplace_back(Row(rows, i, width, height));
  return board;
}

}  // namespace content
