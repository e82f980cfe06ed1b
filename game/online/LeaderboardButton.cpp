#include "game/online/LeaderboardButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "game/online/SimpleLeaderboardManager.h"

namespace game {

void LeaderboardButton::OnStart() {
  gameObject().SetActive(SimpleLeaderboardManager::isLoggedIn);
  // Held weakly and never removed: the notification may outlive the button or go before it (the
  // services' client is dropped at shutdown), and it is raised once a process.
  engine::Ref<LeaderboardButton> self = this;
  engine::GameServices::Instance().SignedIn().Add([self] {
    if (LeaderboardButton* button = self.get()) button->OnSignedIn();
  });
}

void LeaderboardButton::OnSignedIn() {
  // The notification itself says the player is signed in, whether or not the manager (which may
  // have subscribed after this button) has handled it yet.
  const bool signedIn = SimpleLeaderboardManager::isLoggedIn || engine::GameServices::Instance().IsSignedIn();
  engine::Log::Info(std::string(signedIn ? "Enabled" : "Disabled") + " LeaderboardButton", this);
  gameObject().SetActive(signedIn);
}

}  // namespace game
