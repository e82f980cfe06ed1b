#pragma once
// LoaderStarter: the first scene's singleton that loads the player record and runs the migrations
// at start-up, and counts the sessions on quit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameLoaderSO.h"

namespace game {

class LoaderStarter : public engine::Component {
 public:
  /// Preference key of the session counter (read by the rating prompt).
  static constexpr const char* SESSIONS_KEY = "sessions";
  /// Real seconds a run must last (strictly more) to count as a session.
  static constexpr double SESSION_SECONDS = 50.0;

  /// The loader to drive (content-set).
  engine::Ref<GameLoaderSO> gameLoader;

  /// The surviving instance, or nullptr before the first one is created (and once it is gone).
  static LoaderStarter* Instance();

  /// The first instance survives scene loads and loads the record, then runs the migrations;
  /// a later one destroys its own object.
  void OnCreate() override;
  /// Adds 1 to "sessions" after more than 50 s of real time; a counter at the largest int stays.
  void OnQuit() override;
};

}  // namespace game
