#pragma once
// PauseMenuScript: opens and closes the pause panel through the animator's "open" parameter. It
// does not stop the game clock; the animation decides what open and closed look like.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PauseMenuScript : public engine::Component {
 public:
  /// The animator on this object (with a bool parameter "open"), taken on start.
  engine::Ref<engine::Animator> anim;
  /// The menu's main panel (content-set).
  engine::Ref<engine::GameObject> mainPanel;

  /// Flips the "open" parameter.
  void Toggle();
  /// Activates mainPanel.
  void ResetMenu();

  /// Takes the animator; warns "mainPanel not assigned" when it is missing.
  void OnStart() override;
};

}  // namespace game
