#pragma once
// RestartButtonScript: once the level's whole goal is reached (a score of 1 or more), the restart
// button turns into another button: it does what btnEvt is wired to do, under the label of `key`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Button.h"
#include "game/data/FloatVariable.h"

namespace game {

class RestartButtonScript : public engine::Component {
 public:
  /// The click action that replaces the button's own (content-wired).
  engine::WiredEvent<> btnEvt;
  /// The level score (content-set).
  engine::Ref<FloatVariable> scoreVariable;
  /// Localisation key of the replacement label (content-set).
  std::string key;
  /// The button on this object, taken when the button is updated.
  engine::Ref<engine::Button> btn;

  /// Below a score of 1 does nothing; else replaces the button's click by btnEvt and sets the
  /// first label on this object or below it to the text of `key`.
  void UpdateButton();
};

}  // namespace game
