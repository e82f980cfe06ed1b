/*
 * Stores the preference RateButton reads at start, but only after the opening succeeds, so a
 * refused one leaves it unchanged.
 */
#include "game/ui/RatePopup.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "game/ui/RateButton.h"

namespace game {

void RatePopup::OpenURL(const std::string& url) {
  if (engine::Application::OpenURL(url)) engine::Prefs::SetInt(RateButton::RATE_CLICKED_KEY, 1);
}

}  // namespace game
