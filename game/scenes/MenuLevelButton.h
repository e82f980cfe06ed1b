#pragma once
// MenuLevelButton: a button of the level list. On start it colours the stars its level has earned
// and unlocks itself when the total of stars reaches what the level requires.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/IntVariable.h"
#include "game/data/LevelSO.h"

namespace game {

class MenuLevelButton : public engine::Component {
 public:
  /// The level of this button (content-set; its click is wired to SceneFader::FadeTo).
  engine::Ref<LevelSO> level;
  /// The total of stars over all levels (content-set).
  engine::Ref<IntVariable> TotalStars;
  /// Colour of an earned star (content-set).
  engine::Color activeStarColor;
  /// The star images, first to third (content-set); unearned ones keep their colour.
  std::array<engine::Ref<engine::Image>, 3> stars;

  /// Colours the earned stars, then makes the button on this object interactable when
  /// requiredStars <= TotalStars. The button must start non-interactable for the lock to hold.
  void OnStart() override;
};

}  // namespace game
