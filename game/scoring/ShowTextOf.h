#pragma once
// ShowTextOf: shows a level score (a fraction of the goal) as a percentage on its object's label,
// every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FloatVariable.h"

namespace game {

class ShowTextOf : public engine::Component {
 public:
  /// The value shown, 1 for 100% (content-set).
  engine::Ref<FloatVariable> variable;
  /// The own object's label, found on start.
  engine::Ref<engine::TextLabel> text;

  void OnStart() override { text = GetComponent<engine::TextLabel>(); }
  /// Writes the value in percentage form.
  void OnFrame() override;
};

}  // namespace game
