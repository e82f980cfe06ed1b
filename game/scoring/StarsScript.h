#pragma once
// StarsScript: colours a row of three stars by a level score (one from 0.2, two from 0.5, three
// from 1), on start and whenever its refresh is called (content-wired).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/FloatVariable.h"

namespace game {

class StarsScript : public engine::Component {
 public:
  /// The score the stars show (content-set).
  engine::Ref<FloatVariable> floatVariable;
  /// The star images, first to third; only the first three are used (content-set).
  std::vector<engine::Ref<engine::Image>> stars;
  /// Colour of a star not earned.
  engine::Color disabledColor;
  /// Colour of an earned star.
  engine::Color activeColor;

  /// Greys all three stars, then colours the earned ones. The thresholds are compared in double
  /// precision, so a float 0.2 earns the first star. Content-wired.
  void RefreshStars();
  void OnStart() override { RefreshStars(); }
};

}  // namespace game
