#pragma once
// RestartAfterDeath: starts a scene over a while after the player died; later deaths in the same
// run change nothing. Stands in for a mode controller's end of run in the sandboxes.
#include <string>

#include "engine/core/Component.h"

namespace game {

class RestartAfterDeath : public engine::Component {
 public:
  /// The scene to load (content-set).
  std::string scene;
  /// Seconds of game time from the death to the load.
  float delay = 2;

  /// Schedules the load, once; content-wired to the player's death. A destroyed component loads nothing.
  void PlayerDied();

 private:
  bool scheduled_ = false;
};

}  // namespace game
