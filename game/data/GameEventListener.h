#pragma once
// GameEventListener: calls its wired response while enabled, whenever its event is raised.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/data/GameEvent.h"

namespace game {

class GameEventListener : public engine::Component {
 public:
  /// The event listened to (content-set, required).
  engine::Ref<GameEvent> Event;
  /// What to do when the event is raised (content-wired; may be empty).
  engine::WiredEvent<> Response;

  void OnEnable() override;
  void OnDisable() override;
  /// Invokes Response.
  void OnEventRaised();

 private:
  // The event joined, so a changed field cannot strand us; a Ref, so an event gone first is not touched.
  engine::Ref<GameEvent> registeredWith_;
};

}  // namespace game
