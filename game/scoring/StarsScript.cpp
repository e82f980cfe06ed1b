/*
 * Colours each star by testing one score against that star's own threshold, so 0.5 earns the first
 * two.
 */
#include "game/scoring/StarsScript.h"

#include <array>

namespace game {

void StarsScript::RefreshStars() {
  constexpr std::array<double, 3> thresholds = {0.2, 0.5, 1.0};
  for (std::size_t i = 0; i < thresholds.size() && i < stars.size(); ++i) {
    engine::Image* star = stars[i].get();
    if (!star) continue;
    // A float 0.2 widens to about 0.200000003, just over the double 0.2; without a variable no
    // star is earned.
    const bool earned = floatVariable && static_cast<double>(floatVariable->Value()) >= thresholds[i];
    star->color = earned ? activeColor : disabledColor;
  }
}

}  // namespace game
