#pragma once
// Leaderboard: the panel of the endless mode's online leaderboard. It shows a page of rows chosen so
// that the player's own entry sits near the middle, and it is the game's only writer of scores: the
// endless controller hands it every best, and when the player has no entry yet it uploads the best
// stored on the device, once. After every submission and every rename it reloads its rows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Notification.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/services/GameServices.h"
#include "game/data/FloatVariable.h"
#include "game/online/LeaderboardBase.h"
#include "game/online/LeaderboardItem.h"

namespace game {

class Leaderboard : public LeaderboardBase {
 public:
  /// The number of rows: the entries of _slots, counted on creation.
  std::int32_t Length() const { return length_; }

  /// The leaderboard's id at the service (content-set: the scene gives the real one).
  std::string _leaderboardId = "abc";
  /// Reload each time the panel is enabled, not only while nothing is loaded (content-set).
  bool _refetchOnEnable = true;
  /// Shown while no page is loaded (content-set).
  engine::Ref<engine::GameObject> _loadingPanel;
  /// Shown while a page is loaded (content-set).
  engine::Ref<engine::GameObject> _leaderboardPanel;
  /// The rows, from the top (content-set).
  std::vector<engine::Ref<LeaderboardItem>> _slots;
  /// The endless best stored on the device: the game loader's EndlessHighScoreVariable (content-set).
  engine::Ref<FloatVariable> _highscoreVariable;
  /// The last page loaded; none before the first load and after a failed one.
  std::optional<std::vector<engine::LeaderboardEntry>> _leaderboardData;
  /// The one-time upload of the stored best is done, or not needed, for this panel.
  bool _uploadedOldHighscore = false;

  /// Counts the rows and starts listening for renames.
  void OnCreate() override;
  /// Shows the panel that fits, then reloads when signed in (always, or only while nothing is
  /// loaded when _refetchOnEnable is off).
  void OnEnable() override;
  /// Stops listening for renames.
  void OnDestroy() override;

  /// Fills the rows from the page: its entries from the top, then empty rows numbered on after the
  /// last entry (from #1 for an empty page).
  void DisplayData();
  /// Reloads the page around the player (uploading the stored best first when the player has no
  /// entry yet); not awaited. Nothing happens while not signed in.
  void UpdateLeaderboard();
  /// Adds `score` for the signed-in player, then starts a reload; nothing while not signed in. A
  /// failed submission fails the operation and is not retried here.
  engine::Task<> SubmitScore(std::int32_t score) override;
  /// The page of Length rows around `playerRank` (0-based; -1 for none: from the first place), or
  /// none when it cannot be had (logged).
  engine::Task<std::optional<std::vector<engine::LeaderboardEntry>>> GetScores(std::int32_t playerRank);
  /// The player's 0-based rank, or -1 when the player has no entry or there is no answer (a warning).
  engine::Task<std::int32_t> GetPlayerRank();

  /// How many entries from the first place a page of `rows` rows around `playerRank` skips.
  static std::int32_t PageOffset(std::int32_t playerRank, std::int32_t rows);

  /// Whether a submission or a reload is under way, so that the page shown may still change.
  bool Busy() const { return *underWay_ > 0; }

 private:
  void OnNameChangedHandler();
  void EnablePanels();
  engine::Task<> Update();
  engine::Task<> TryUploadOldHighscore();

  std::int32_t length_ = 0;
  engine::Subscription<> nameChanged_;
  // Submissions and reloads under way; shared with them, so that one dropped after the panel is
  // gone counts down without touching it.
  std::shared_ptr<std::int32_t> underWay_ = std::make_shared<std::int32_t>(0);
};

}  // namespace game
