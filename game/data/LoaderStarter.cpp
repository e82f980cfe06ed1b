/*
 * Starts the run by loading the player record through the surviving instance, and ends it by
 * adding to the session counter if it lasted long enough.
 */
#include "game/data/LoaderStarter.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/data/Singleton.h"

namespace game {

LoaderStarter* LoaderStarter::Instance() { return Singleton<LoaderStarter>::Get(); }

void LoaderStarter::OnCreate() {
  // A duplicate leaves here, so the record is loaded once.
  if (!Singleton<LoaderStarter>::Claim(*this, SingletonRule::KeepFirst)) return;
  if (GameLoaderSO* loader = gameLoader.get()) {
    loader->LoadPlayerData();
    loader->ResetPrefs();
  } else {
    engine::Log::Warning("gameLoader not assigned", this);
  }
}

void LoaderStarter::OnQuit() {
  // Strictly more: exactly 50.0 seconds adds nothing.
  if (engine::Time::RealtimeSinceStartup() <= SESSION_SECONDS) return;
  // A counter at its maximum stays there: one more would wrap it negative.
  const int sessions = engine::Prefs::GetInt(SESSIONS_KEY);
  if (sessions < std::numeric_limits<int>::max()) engine::Prefs::SetInt(SESSIONS_KEY, sessions + 1);
}

}  // namespace game
