/*
 * Works out afresh each frame whether the hint should show, from the player's state, the
 * end-of-run flag and whether steering is already learnt.
 */
#include "game/player/FlightHint.h"

#include <cmath>

namespace game {

void FlightHint::OnStart() {
  if (engine::GameObject* h = hint.get()) h->SetActive(false);
}

void FlightHint::OnFrame() {
  engine::GameObject* h = hint.get();
  PlayerController* p = player.get();
  game::ControlsManager* c = controls.get();
  if (!h || !p || !c) return;
  const bool known = done_ || (learnt && learnt->Value());
  // Steering counts only while Flying, so a control held during the walk or jump teaches nothing.
  // Both directions count: at a threshold of 0.3, -0.5 passes as 0.5 does.
  if (!known && p->currentPlayerStatus == PlayerController::PlayerStatus::Flying && std::fabs(c->Vertical) >= threshold) {
    done_ = true;
    if (learnt) learnt->SetValue(true);
  }
  const bool show = !done_ && !(learnt && learnt->Value()) && !(isDead && isDead->Value()) &&
                    p->currentPlayerStatus == PlayerController::PlayerStatus::Flying;
  if (h->ActiveSelf() != show) h->SetActive(show);
}

}  // namespace game
