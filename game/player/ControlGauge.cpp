/*
 * Turns the control value into a marker's height, and ties the gauge's visibility to the flying
 * state.
 */
#include "game/player/ControlGauge.h"

namespace game {

void ControlGauge::OnStart() {
  if (engine::GameObject* g = gauge.get()) g->SetActive(false);
}

void ControlGauge::OnFrame() {
  engine::GameObject* g = gauge.get();
  PlayerController* p = player.get();
  game::ControlsManager* c = controls.get();
  if (!g || !p || !c) return;
  const bool flying = p->currentPlayerStatus == PlayerController::PlayerStatus::Flying;
  if (g->ActiveSelf() != flying) g->SetActive(flying);
  // With travel 120, a Vertical of 0.5 puts the marker at y 60.
  if (engine::RectTransform* m = marker.get()) m->SetAnchoredPosition({0, c->Vertical * travel});
}

}  // namespace game
