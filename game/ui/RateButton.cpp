/*
 * Decides from two stored numbers, once at start, whether its own object stays active.
 */
#include "game/ui/RateButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/data/LoaderStarter.h"

namespace game {

void RateButton::OnStart() {
  const int rateClicked = engine::Prefs::GetInt(RATE_CLICKED_KEY);
  const int sessions = engine::Prefs::GetInt(LoaderStarter::SESSIONS_KEY);
  // With rated 0, one session hides the button and two show it; a nonzero rated hides it at any
  // count.
  const bool shown = rateClicked == 0 && sessions > 1;
  engine::Log::Info("sessions: " + std::to_string(sessions) + "  rated: " + std::to_string(rateClicked), this);
  gameObject().SetActive(shown);
}

}  // namespace game
