#pragma once
// LeaderboardButton: a menu button that is there only while the player is signed in to the online
// services.
#include "engine/core/Component.h"

namespace game {

class LeaderboardButton : public engine::Component {
 public:
  /// Shows the button's object exactly while signed in, and follows the sign-in from then on.
  void OnStart() override;

 private:
  void OnSignedIn();
};

}  // namespace game
