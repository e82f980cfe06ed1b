/*
 * Loads a page of scores around the player and draws it into the rows. Enabling the panel, a
 * rename and a submission lead to UpdateLeaderboard, which detaches Update so that the caller does
 * not wait. Update asks for the rank, derives the page offset from it, stores the page in
 * _leaderboardData and redraws. A negative rank first takes the detour through
 * TryUploadOldHighscore, which sets _uploadedOldHighscore and starts over.
 */
#include "game/online/Leaderboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "game/online/FailureText.h"
#include "game/online/NamePrompt.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "game/scoring/ScoreNumbers.h"

namespace game {
namespace {

// Counts an operation of the panel as under way for as long as its coroutine lives.
class UnderWay {
 public:
  explicit UnderWay(std::shared_ptr<std::int32_t> count) : count_(std::move(count)) { ++*count_; }
  ~UnderWay() { --*count_; }
  // A copy would count down a second time without having counted up, so copying is ruled out.
  UnderWay(const UnderWay&) = delete;
  UnderWay& operator=(const UnderWay&) = delete;

 private:
  std::shared_ptr<std::int32_t> count_;
};

}  // namespace

void Leaderboard::OnCreate() {
  // This count is fixed here and sets both the size and the offset of the requested page; slots
  // added later are not asked for.
  length_ = static_cast<std::int32_t>(_slots.size());
  nameChanged_ = engine::Subscription<>(NamePrompt::onNameChanged, [this] { OnNameChangedHandler(); });
}

void Leaderboard::OnEnable() {
  EnablePanels();
  if (SimpleLeaderboardManager::isLoggedIn && (_refetchOnEnable || !_leaderboardData)) UpdateLeaderboard();
}

void Leaderboard::OnDestroy() { nameChanged_.Reset(); }

void Leaderboard::OnNameChangedHandler() { UpdateLeaderboard(); }

void Leaderboard::EnablePanels() {
  // The two panels are opposites decided by whether a page is held, so this has to run again after
  // _leaderboardData changes.
  if (engine::GameObject* loading = _loadingPanel.get()) loading->SetActive(!_leaderboardData);
  if (engine::GameObject* panel = _leaderboardPanel.get()) panel->SetActive(_leaderboardData.has_value());
}

void Leaderboard::DisplayData() {
  if (!_leaderboardData) return;
  const std::vector<engine::LeaderboardEntry>& entries = *_leaderboardData;
  // The page's limit is the number of rows; an answer with more than asked fills only the rows.
  const std::size_t rows = _slots.size();
  const std::size_t c = std::min(entries.size(), rows);
  for (std::size_t i = 0; i < c; ++i)
    if (LeaderboardItem* slot = _slots[i].get()) slot->UpdateData(entries[i]);
  if (c >= rows) return;
  // The empty rows carry on from the last entry's 0-based rank: with 10 rows and 3 entries ending
  // at rank 2, first is 3 and the fourth row shows "#4". The sum is made in 64 bits and capped, so
  // it cannot overflow the 32-bit rank.
  const std::int64_t first = c == 0 ? 0 : static_cast<std::int64_t>(entries[c - 1].rank) + 1;
  for (std::size_t i = c; i < rows; ++i)
    if (LeaderboardItem* slot = _slots[i].get())
      slot->SetEmptyData(static_cast<std::int32_t>(std::min<std::int64_t>(first + static_cast<std::int64_t>(i - c),
                                                                          INT32_MAX - 1)));
}

void Leaderboard::UpdateLeaderboard() { engine::Detach(Update()); }

engine::Task<> Leaderboard::Update() {
  if (!SimpleLeaderboardManager::isLoggedIn) co_return;
  // Lives in the coroutine's frame, so the count drops on every way out, including an exception.
  const UnderWay busy(underWay_);
  try {
    const std::int32_t rank = co_await GetPlayerRank();
    // The flag keeps this from looping: the update started after the upload gets past this test
    // even if the rank is still -1.
    if (rank < 0 && !_uploadedOldHighscore) {
      co_await TryUploadOldHighscore();  // it starts a fresh update when it is done
      co_return;
    }
    _uploadedOldHighscore = true;
    // A failed load stores nullopt over the old page, so EnablePanels returns to the loading panel
    // and DisplayData leaves the rows alone.
    _leaderboardData = co_await GetScores(rank);
    EnablePanels();
    DisplayData();
    engine::Log::Info("Updated Leaderboard", this);
  } catch (...) {
    engine::Log::Error("Could not update Leaderboard: " + FailureText::Of(std::current_exception()), this);
    throw;  // and the engine reports it as escaped
  }
}

engine::Task<std::int32_t> Leaderboard::GetPlayerRank() {
  try {
    engine::LeaderboardEntry entry = co_await engine::GameServices::Instance().GetPlayerScore(_leaderboardId);
    co_return entry.rank;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Could not get Player Rank: ") + e.what(), this);
  }
  co_return -1;
}

std::int32_t Leaderboard::PageOffset(std::int32_t playerRank, std::int32_t rows) {
  // Half the rows, rounded up, go above the player. With 10 rows and rank 20 the offset is 15,
  // which puts the player in the sixth row; rank 3 gives -2, which becomes 0, as does the -1 of a
  // player without an entry.
  const auto half = static_cast<std::int32_t>(std::ceil(static_cast<float>(rows) * 0.5f));
  const std::int64_t offset = static_cast<std::int64_t>(playerRank) - half;
  return offset > 0 ? static_cast<std::int32_t>(offset) : 0;
}

engine::Task<std::optional<std::vector<engine::LeaderboardEntry>>> Leaderboard::GetScores(std::int32_t playerRank) {
  try {
    engine::LeaderboardPage page =
        co_await engine::GameServices::Instance().GetScores(_leaderboardId, PageOffset(playerRank, length_), length_);
    co_return std::move(page.entries);
  } catch (const std::exception& e) {
    engine::Log::Error(FailureText::Of(e), this);
  }
  co_return std::nullopt;
}

engine::Task<> Leaderboard::SubmitScore(std::int32_t score) {
  if (!SimpleLeaderboardManager::isLoggedIn) co_return;
  const UnderWay busy(underWay_);  // until its reload has started
  // If this throws, the reload below does not start, and TryUploadOldHighscore leaves its flag
  // unset, so a later update tries the upload again.
  co_await engine::GameServices::Instance().AddPlayerScore(_leaderboardId, static_cast<double>(score));
  UpdateLeaderboard();
}

engine::Task<> Leaderboard::TryUploadOldHighscore() {
  const float best = _highscoreVariable ? _highscoreVariable->Value() : 0.0f;
  if (best > 0) co_await SubmitScore(ScoreNumbers::RoundToInt(best));
  // Set even when there was no best to send, since the next update would otherwise come back here.
  _uploadedOldHighscore = true;
  UpdateLeaderboard();
}

}  // namespace game
