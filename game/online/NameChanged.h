#pragma once
// The notification that the player's name has changed: the name prompt raises it after sending a
// new name (it is the prompt's onNameChanged); the endless controller and the leaderboard listen.
#include "engine/core/Notification.h"

namespace game {

/// Raised without arguments after a name submission. Listeners add themselves on creation and
/// remove themselves on destroy (an engine::Subscription does both).
inline engine::Notification<> nameChangedNotification;

}  // namespace game
