#pragma once
// PressedLook: a hold button shows that it is held: its picture takes the pressed colour and
// shrinks a little while the button is down, whoever holds it (a finger or the keyboard).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/player/PressableButton.h"

namespace game {

class PressedLook : public engine::Component {
 public:
  /// The button watched (content-set).
  engine::Ref<PressableButton> button;
  /// The picture that shows its state (content-set).
  engine::Ref<engine::Image> picture;
  engine::Color normal{1, 1, 1, 1};   ///< the picture's colour while up
  engine::Color pressed{1, 1, 1, 1};  ///< and while held
  float pressedScale = 0.92f;         ///< the picture's scale while held

  void OnFrame() override;
};

}  // namespace game
