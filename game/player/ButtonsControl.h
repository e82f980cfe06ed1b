#pragma once
// ButtonsControl: the two-button scheme. Holding "up" or "down" ramps the vertical value towards
// +-0.9 by a step per 1/60 s; with neither (or both) held it falls back to 0 at the same rate.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PressableButton.h"

namespace game {

class ButtonsControl : public engine::Component {
 public:
  /// Band around 0 in which the released value snaps to 0.
  static constexpr float DEAD_ZONE = 0.1f;
  /// The "up" button (content-set).
  engine::Ref<PressableButton> Button1;
  /// The "down" button (content-set).
  engine::Ref<PressableButton> Button2;
  /// Change of the vertical value per 1/60 s (a frame at 60 fps; scaled by longer or shorter frames).
  float increment = 0.05f;
  /// Never written: this scheme cannot walk.
  float Horizontal = 0;
  /// Output, about -0.9..0.9. Ramps at the same rate at any frame rate.
  float Vertical = 0;

  void OnFrame() override;
};

}  // namespace game
