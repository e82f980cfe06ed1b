#pragma once
// ShowControlTypeName: a label that names the chosen control scheme in the current language, so
// the button that changes the scheme says what it is set to.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ControlTypeControllerSO.h"

namespace game {

class ShowControlTypeName : public engine::Component {
 public:
  /// The shared control settings (content-set).
  engine::Ref<ControlTypeControllerSO> InputController;
  /// The label written (content-set).
  engine::Ref<engine::TextLabel> label;
  /// Localisation keys of the schemes' names: left joystick, right joystick, buttons.
  std::array<std::string, 3> nameKeys;

  /// Writes the chosen scheme's name; an unknown scheme leaves the label as it is.
  void UpdateText();

  void OnStart() override { UpdateText(); }
};

}  // namespace game
