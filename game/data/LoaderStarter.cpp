#include "game/data/LoaderStarter.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// A Ref reads as null once the instance is destroyed, so each engine (and each test) starts clean.
engine::Ref<LoaderStarter>& InstanceRef() {
  static engine::Ref<LoaderStarter> instance;
  return instance;
}

}  // namespace

LoaderStarter* LoaderStarter::Instance() { return InstanceRef().get(); }

void LoaderStarter::OnCreate() {
  if (LoaderStarter* other = Instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  InstanceRef() = this;
  engine::KeepAcrossScenes(gameObject());
  if (GameLoaderSO* loader = gameLoader.get()) {
    loader->LoadPlayerData();
    loader->ResetPrefs();
  } else {
    engine::Log::Warning("gameLoader not assigned", this);
  }
}

void LoaderStarter::OnQuit() {
  if (engine::Time::RealtimeSinceStartup() <= SESSION_SECONDS) return;
  // A counter at its maximum stays there: one more would wrap it negative.
  const int sessions = engine::Prefs::GetInt(SESSIONS_KEY);
  if (sessions < std::numeric_limits<int>::max()) engine::Prefs::SetInt(SESSIONS_KEY, sessions + 1);
}

}  // namespace game
