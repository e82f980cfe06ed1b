/*
 * Adds the online services to the engine fixture for game tests. The base class builds the full
 * runtime first, then the constructor clears the static sign-in state, which would otherwise carry
 * over from the previous test, and configures services and adverts.
 */
#include "tests/support/GameTest.h"

#include "engine/core/Resources.h"
#include "engine/services/GameServices.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/online/SimpleLeaderboardManager.h"

namespace testsupport {

void ResetOnlineState() {
  game::SimpleLeaderboardManager::nameValidated = false;
  game::SimpleLeaderboardManager::isLoggedIn = false;
  game::SimpleLeaderboardManager::playerName.clear();
  game::SimpleLeaderboardManager::playerId.clear();
}

GameTest::GameTest()
    : EngineTest(engine::RuntimeDef{}),
      physics(Runtime().physics()),
      animators(Runtime().animators()),
      input(Runtime().input()),
      audio(Runtime().audio()) {
  ResetOnlineState();
  engine::GameServicesDef services;
  services.dataFolder = dataDir.Path();
  // Without the "badwords" resource the list is empty.
  services.forbiddenWords = engine::Resources::LoadText("badwords").value_or("");
  engine::GameServices::Configure(services);
  engine::AdvertClient::Configure({});
}

// This body runs before the base destructor, so the runtime still exists here.
GameTest::~GameTest() {
  // The clients go before the engine frees the tasks that wait on them.
  engine::GameServices::Shutdown();
  engine::AdvertClient::Shutdown();
  ResetOnlineState();
}

}  // namespace testsupport
