#include "game/data/GameEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/GameEventListener.h"

namespace game {

void GameEvent::Raise() {
  engine::Log::Info("Event raised! " + Name());
  // Walk the listeners present at the start, newest first. A response may unregister listeners
  // (its own or others): those still due are skipped rather than the walk sliding onto neighbours.
  // Destroyed listeners are gone from the list.
  std::erase(listeners, nullptr);
  const std::vector<engine::Ref<GameEventListener>> snapshot = listeners;
  for (std::size_t k = snapshot.size(); k-- > 0;) {
    GameEventListener* l = snapshot[k].get();
    if (!l || std::find(listeners.begin(), listeners.end(), l) == listeners.end()) continue;
    l->OnEventRaised();
  }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
  std::erase(listeners, nullptr);
  if (listener) listeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
  auto it = std::find(listeners.begin(), listeners.end(), listener);
  if (it != listeners.end()) listeners.erase(it);
}

std::size_t GameEvent::ListenerCount() const {
  return static_cast<std::size_t>(std::count_if(listeners.begin(), listeners.end(), [](const auto& l) { return bool(l); }));
}

}  // namespace game
