#include "game/data/GameEventListener.h"

namespace game {

void GameEventListener::OnEnable() {
  if (GameEvent* e = Event.get()) {
    e->RegisterListener(this);
    registeredWith_ = e;
  }
}

void GameEventListener::OnDisable() {
  if (registeredWith_) {
    registeredWith_->UnregisterListener(this);
    registeredWith_ = nullptr;
  }
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

}  // namespace game
