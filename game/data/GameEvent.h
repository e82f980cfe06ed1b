#pragma once
// GameEvent: a shared event asset that calls its listeners, newest first.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace game {

class GameEventListener;

class GameEvent : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// Logs "Event raised! <name>", then calls every registered listener's response, from the most
  /// recently registered to the first. Listeners registered during the raise are not called.
  void Raise();
  /// Appends a listener (duplicates allowed). A listener destroyed while registered is dropped.
  void RegisterListener(GameEventListener* listener);
  /// Removes the first occurrence of a listener, if any.
  void UnregisterListener(GameEventListener* listener);

  /// Listeners registered and still alive.
  std::size_t ListenerCount() const;

 private:
  std::vector<engine::Ref<GameEventListener>> listeners;
};

}  // namespace game
