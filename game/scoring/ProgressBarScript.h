#pragma once
// ProgressBarScript: a bar that eases towards a level score each frame (1 fills it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/FloatVariable.h"

namespace game {

class ProgressBarScript : public engine::Component {
 public:
  /// The score the bar follows, 1 for a full bar (content-set).
  engine::Ref<FloatVariable> currentScore;
  /// The own object's image (a filled image), found on start.
  engine::Ref<engine::Image> bar;
  /// Share of the remaining gap closed per frame (not per second).
  float barSpeed = 0.1f;

  void OnStart() override { bar = GetComponent<engine::Image>(); }
  /// fill += barSpeed x (score - fill); the image keeps the fill within 0..1.
  void OnFrame() override;
};

}  // namespace game
