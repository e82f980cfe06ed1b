#pragma once
// LeaderboardBase: the online leaderboard as the endless mode sees it. The leaderboard panel
// implements it; the endless controller hands it every best without waiting for the answer.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace game {

class LeaderboardBase : public engine::Component {
 public:
  /// Adds `score` (points) to the online leaderboard when signed in, then refreshes the panel.
  /// Asynchronous: a caller that drops the task leaves it to the engine, which logs its failure.
  virtual engine::Task<> SubmitScore(std::int32_t score) = 0;
};

}  // namespace game
