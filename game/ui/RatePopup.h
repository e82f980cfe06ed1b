#pragma once
// RatePopup: opens the store page and remembers that the player went there, so the rating button
// stays away from the next menu on.
#include <string>

#include "engine/core/Component.h"

namespace game {

class RatePopup : public engine::Component {
 public:
  /// Opens `url`; once the platform has taken it, stores 1 under "rateClicked". A refused
  /// address (not http or https) is not counted as rated.
  void OpenURL(const std::string& url);
};

}  // namespace game
