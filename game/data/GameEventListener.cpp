/*
 * Joins the event while enabled and passes each raise to Response.
 */
#include "game/data/GameEventListener.h"

namespace game {

void GameEventListener::OnEnable() {
  if (GameEvent* e = Event.get()) {
    e->RegisterListener(this);
    registeredWith_ = e;
  }
}

void GameEventListener::OnDisable() {
  if (GameEvent* e = registeredWith_.get()) e->UnregisterListener(this);
  // Cleared so that a repeated disable unregisters nothing.
  registeredWith_.Reset();
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

}  // namespace game
