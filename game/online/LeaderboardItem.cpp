/*
 * Draws one leaderboard row from a service entry or as a numbered placeholder. OnCreate has to run
 * before the first UpdateData, because it saves the colour that rows of other players return to.
 * The signed-in player's row is recognised by comparing ids with SimpleLeaderboardManager.
 */
#include "game/online/LeaderboardItem.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/scoring/SceneControllerInfinite.h"

namespace game {

void LeaderboardItem::OnCreate() {
  if (!rankText) engine::Log::Warning("Missing reference: rankText", this);
  if (!nameText) engine::Log::Warning("Missing reference: nameText", this);
  if (!scoreText) engine::Log::Warning("Missing reference: scoreText", this);
  if (engine::TextLabel* rank = rankText.get()) initialColor = rank->color;
}

void LeaderboardItem::UpdateData(const engine::LeaderboardEntry& entry) {
  // Ranks are 0-based, so rank 0 shows "#1"; widening before the addition keeps the largest 32-bit
  // rank from overflowing.
  if (engine::TextLabel* t = rankText.get()) t->SetText("#" + std::to_string(static_cast<std::int64_t>(entry.rank) + 1));
  if (engine::TextLabel* t = nameText.get())
    t->SetText(entry.playerName.empty() ? "unnamed" : SimpleLeaderboardManager::TrimName(entry.playerName));
  if (engine::TextLabel* t = scoreText.get()) t->SetText(ScoreText(entry.score));

  if (entry.playerId == SimpleLeaderboardManager::playerId) {
    SetColor(playerColor);
    // The row has no game loader of its own: the endless controller of the scene answers.
    SceneControllerInfinite* endless = SceneControllerInfinite::Instance.get();
    ShowChangeName(endless && endless->CanChangeName());
  } else {
    // Rows are reused between pages, so the colour and the button left by an earlier player row
    // have to be undone here.
    SetColor(initialColor);
    ShowChangeName(false);
  }
}

void LeaderboardItem::SetEmptyData(std::int32_t rank) {
  if (engine::TextLabel* t = rankText.get()) t->SetText("#" + std::to_string(static_cast<std::int64_t>(rank) + 1));
  if (engine::TextLabel* t = nameText.get()) t->SetText("-");
  if (engine::TextLabel* t = scoreText.get()) t->SetText("-");
  ShowChangeName(false);
}

void LeaderboardItem::ShowNamePrompt() { SimpleLeaderboardManager::ShowNamePrompt(); }

std::string LeaderboardItem::ScoreText(double score) {
  // Below 1e15 a whole double converts to long long exactly, so 1234.0 gives "1234". The finite
  // test comes first because converting an infinity or NaN to an integer is undefined; those go to
  // to_chars, as does 12.5.
  if (std::isfinite(score) && score == std::trunc(score) && std::fabs(score) < 1e15)
    return std::to_string(static_cast<long long>(score));
  // The shortest form of a double fits easily in 64 characters; "-" covers a failed conversion.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, score);
  return ec == std::errc() ? std::string(buffer, end) : std::string("-");
}

void LeaderboardItem::SetColor(engine::Color color) {
  // The loop goes over pointers to the members, so the references themselves are not copied.
  for (const engine::Ref<engine::TextLabel>* label : {&rankText, &nameText, &scoreText})
    if (engine::TextLabel* t = label->get()) t->color = color;
}

void LeaderboardItem::ShowChangeName(bool shown) {
  if (engine::GameObject* button = changeNameButton.get()) button->SetActive(shown);
}

}  // namespace game
