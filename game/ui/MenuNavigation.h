#pragma once
// MenuNavigation: keyboard, controller and scripted input for one menu screen. The screen shown
// last (the most recently enabled one) is in front: "Cancel" (Escape, a phone's back key, the
// controller's back button) invokes its onBack, once a frame. The event system moves the selection
// with the arrow keys and the d-pad; this adds the stick (or anything else that moves the
// "Horizontal" and "Vertical" axes) and the "Jump" axis (Space, the south button) as confirm, and
// selects the screen's first control as soon as the player steers by keys rather than by pointer.
// While a text field takes typing, the keys are the field's; while an advert covers the screen,
// nothing is read.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace game {

class MenuNavigation : public engine::Component {
 public:
  /// The control selected first (content-set, optional): when it is missing or cannot be used,
  /// the first control in reading order is. A screen shown again starts where the player left it.
  engine::Ref<engine::Selectable> firstSelected;
  /// Going back one screen while this one is in front (content-wired).
  engine::WiredEvent<> onBack;
  /// Whether the stick and Space move and confirm the selection here. Off in play scenes, where
  /// they steer the character and only going back is a menu's.
  bool navigate = true;

  /// The screen in front: the last one enabled of those still enabled, or nullptr.
  static MenuNavigation* Frontmost();
  /// Whether the player is steering by keys, stick or script (until the next pointer press).
  static bool SteeringByKeys();
  /// Forgets the mode and the once-a-frame guard (tests).
  static void Reset();

  void OnEnable() override;
  void OnDisable() override;
  /// The screen in front reads this frame's input (after the event system has had it).
  void OnFrame() override;

 private:
  engine::Ref<engine::Selectable> last_;  // what was selected while this screen was in front
};

}  // namespace game
