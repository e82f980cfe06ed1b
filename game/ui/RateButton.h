#pragma once
// RateButton: the menu's rating button shows only to a player who has had more than one long
// enough session and has not yet followed the rating link. Decided once, on start.
#include "engine/core/Component.h"

namespace game {

class RateButton : public engine::Component {
 public:
  /// Preference set to 1 once the rating link was opened.
  static constexpr const char* RATE_CLICKED_KEY = "rateClicked";

  /// Logs "sessions: <n>  rated: <r>" and shows its object exactly when rated is 0 and n > 1
  /// (n counts the runs of more than 50 seconds; see LoaderStarter).
  void OnStart() override;
};

}  // namespace game
