#pragma once
// LoadTutorial: sends a fresh installation to the tutorial once, the first time a scene with this
// component is created.
#include "engine/core/Component.h"

namespace game {

class LoadTutorial : public engine::Component {
 public:
  /// Preference set to 1 once the tutorial has been shown (0 or absent: not yet).
  static constexpr const char* TUTORIAL_SHOWN_KEY = "TutorialShown";

  /// When "TutorialShown" is 0, loads "5Tutorial" (replacing this scene) and sets it to 1.
  void OnCreate() override;
};

}  // namespace game
