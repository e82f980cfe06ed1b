#pragma once
// ShowControlTypeImage: an image that pictures the chosen control scheme.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/ControlTypeControllerSO.h"

namespace game {

class ShowControlTypeImage : public engine::Component {
 public:
  /// The shared control settings (content-set).
  engine::Ref<ControlTypeControllerSO> InputController;
  /// Pictures of the three schemes (content-set).
  std::shared_ptr<const engine::Sprite> spriteJoystickL;
  std::shared_ptr<const engine::Sprite> spriteJoystickR;  ///< the right joystick's picture
  std::shared_ptr<const engine::Sprite> spriteButtons;    ///< the buttons' picture
  /// The image on this object, found on start.
  engine::Ref<engine::Image> Image;

  /// Shows the picture of the chosen scheme; any other value leaves the picture as it is.
  void UpdateText();

  void OnStart() override;
};

}  // namespace game
