#pragma once
// ShowTextOfInteger: shows an integer variable (money, the total of stars) on its object's label,
// every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/data/IntVariable.h"

namespace game {

class ShowTextOfInteger : public engine::Component {
 public:
  /// The value shown (content-set).
  engine::Ref<IntVariable> variable;
  /// The own object's label, found on start.
  engine::Ref<engine::TextLabel> text;

  void OnStart() override { text = GetComponent<engine::TextLabel>(); }
  /// Writes the value in plain decimal digits.
  void OnFrame() override;
};

}  // namespace game
