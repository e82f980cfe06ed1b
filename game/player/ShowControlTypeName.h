#pragma once
// ShowControlTypeName: a localised text that names the chosen control scheme, so the button that
// changes the scheme says what it is set to.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/localisation/LocalisedText.h"

namespace game {

class ShowControlTypeName : public engine::Component {
 public:
  /// The shared control settings (content-set).
  engine::Ref<ControlTypeControllerSO> InputController;
  /// The text shown: its key becomes the chosen scheme's (content-set).
  engine::Ref<LocalisedText> text;
  /// Localisation keys of the schemes' names: left joystick, right joystick, buttons.
  std::array<std::string, 3> nameKeys;

  /// Shows the chosen scheme's name; an unknown scheme leaves the text as it is.
  void UpdateText();

  void OnStart() override { UpdateText(); }
};

}  // namespace game
