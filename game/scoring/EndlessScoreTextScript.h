#pragma once
// EndlessScoreTextScript: shows a score in whole points on its object's label, every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FloatVariable.h"

namespace game {

class EndlessScoreTextScript : public engine::Component {
 public:
  /// The score shown (content-set).
  engine::Ref<FloatVariable> floatVariable;
  /// The own object's label, found on start.
  engine::Ref<engine::TextLabel> text;

  void OnStart() override { text = GetComponent<engine::TextLabel>(); }
  /// Writes the score in whole-number form.
  void OnFrame() override;
};

}  // namespace game
