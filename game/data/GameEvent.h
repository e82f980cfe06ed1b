#pragma once
// GameEvent: a shared event asset that calls its listeners, newest first.
#include <vector>

#include "engine/core/DataAsset.h"

namespace game {

class GameEventListener;

class GameEvent : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// Logs "Event raised! <name>", then calls every registered listener's response, from the most
  /// recently registered to the first. Listeners registered during the raise are not called.
  void Raise();
  /// Appends a listener (duplicates allowed).
  void RegisterListener(GameEventListener* listener);
  /// Removes the first occurrence of a listener, if any.
  void UnregisterListener(GameEventListener* listener);

  std::size_t ListenerCount() const { return listeners.size(); }

 private:
  std::vector<GameEventListener*> listeners;
};

}  // namespace game
