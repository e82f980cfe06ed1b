#pragma once
// LeaderboardItem: one row of the leaderboard panel: place, name and score, the player's own row in
// its own colour and, while the rename cooldown allows it, with its rename button.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/GameServices.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LeaderboardItem : public engine::Component {
 public:
  /// Shows the place, "#1" for the first (content-set).
  engine::Ref<engine::TextLabel> rankText;
  /// Shows the name (content-set).
  engine::Ref<engine::TextLabel> nameText;
  /// Shows the score (content-set).
  engine::Ref<engine::TextLabel> scoreText;
  /// The row's rename button, shown only on the player's row while renaming is allowed (optional).
  engine::Ref<engine::GameObject> changeNameButton;
  /// Text colour of the player's own row (content-set).
  engine::Color playerColor;
  /// The rank label's colour when the row was created: the text colour of every other row.
  engine::Color initialColor;

  /// Warns about each missing label and keeps the rank label's colour.
  void OnCreate() override;
  /// Shows `entry`: "#" and its rank + 1, its name without the suffix ("unnamed" when it has none)
  /// and its score; the player's row in playerColor, with the rename button while
  /// SceneControllerInfinite allows renaming (hidden while there is no endless controller).
  void UpdateData(const engine::LeaderboardEntry& entry);
  /// An empty row at 0-based `rank`: "#" and rank + 1, "-" for name and score, no rename button;
  /// the colours stay as they were.
  void SetEmptyData(std::int32_t rank);
  /// Opens the name prompt (content-wired to the rename button).
  static void ShowNamePrompt();

  /// A score as the rows show it: whole numbers in plain digits ("1234"), others in their shortest
  /// exact form ("12.5").
  static std::string ScoreText(double score);

 private:
  void SetColor(engine::Color color);
  void ShowChangeName(bool shown);
};

}  // namespace game
