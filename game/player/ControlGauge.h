#pragma once
// ControlGauge: a small gauge of the vertical control in flight: a marker on a slot, at the top
// for full Up, at the bottom for full Down, in the middle at rest. Shown only while the
// character flies.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"

namespace game {

class ControlGauge : public engine::Component {
 public:
  engine::Ref<PlayerController> player;         ///< whose flight shows it (content-set)
  engine::Ref<game::ControlsManager> controls;  ///< the control shown (content-set)
  engine::Ref<engine::GameObject> gauge;        ///< the whole gauge, shown in flight (content-set)
  engine::Ref<engine::RectTransform> marker;    ///< moved along the slot (content-set)
  /// How far the marker moves from the middle at full deflection, canvas units.
  float travel = 120;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
