#pragma once
// The leaderboard panel prefab: the endless mode's online leaderboard as a page of rows (place, name,
// score) around the player's own, the player's row in the accent colour with its rename button while
// the rename cooldown allows, and a loading panel until a page is there. The main menu shows it
// behind its leaderboard button; the endless mode's end panel shows it too.
//
//   game::Leaderboard& board = MakeLeaderboardPanel(endPanel, {.place = {.size = {1000, 640}}});
//   controller.leaderboard = board;  // the endless controller hands it every best
#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "game/online/Leaderboard.h"

namespace content {

/// The id of the endless mode's leaderboard at the game services.
inline constexpr const char* LEADERBOARD_ID = "endless";

struct LeaderboardPanelDef {
  std::string name = "Leaderboard";
  /// By anchor, size and position (not fill): the rows are laid out for its size, canvas units.
  widgets::Place place{.size = {1240, 780}};
  int rows = 10;
  std::string leaderboardId = LEADERBOARD_ID;
};

/// A panel under `parent` with its Leaderboard: `def.rows` rows from the top, the loading panel,
/// the endless best of the catalogue as the best to upload once. It loads its page each time it is
/// shown while the player is signed in.
game::Leaderboard& MakeLeaderboardPanel(engine::GameObject& parent, const LeaderboardPanelDef& def);

}  // namespace content
