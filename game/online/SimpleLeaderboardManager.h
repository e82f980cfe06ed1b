#pragma once
// SimpleLeaderboardManager: the game's entry to the online game services. The first one created
// initialises the services, signs the player in anonymously, remembers the player's id and fetches
// the player's name; it keeps that state in static fields for the whole process, where the
// leaderboard and the name prompt read it. It also opens the name prompt on request and owns the
// rule that turns a stored name into the shown one (TrimName).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class ServicesError;
}

namespace game {

class SimpleLeaderboardManager : public engine::Component {
 public:
  /// The live manager (the first one created), or nullptr.
  static SimpleLeaderboardManager* Instance();

  /// Set once the player has dismissed the name prompt or ValidateName has opened it; only ever
  /// goes from false to true.
  static inline bool nameValidated = false;
  /// True from the moment the sign-in has been reported; never reset.
  static inline bool isLoggedIn = false;
  /// The player's name as last fetched from the service, "#NNNN" suffix included; "" until then.
  static inline std::string playerName;
  /// The service's id of the signed-in player; "" until signed in.
  static inline std::string playerId;

  /// Shortest stored name (characters, suffix included) that ValidateName takes without prompting.
  std::int32_t minNameLength = 3;
  /// Longest stored name that ValidateName takes without prompting.
  std::int32_t maxNameLength = 10;
  /// The object of the name prompt; showing it opens the prompt. It must live as long as the
  /// manager, which survives scene loads (content-set).
  engine::Ref<engine::GameObject> namePrompt;

  /// The first manager keeps its object across scene loads and starts the sign-in; a later one
  /// removes only itself.
  void OnCreate() override;

  /// Asks the service to store `name` and logs it; not awaited, and a failure is left to the
  /// engine's log. The fetched playerName is not changed. Nothing is sent without a manager.
  static void SetPlayerName(std::string name);
  /// Opens the name prompt when the stored name is longer than maxNameLength, or shorter than
  /// minNameLength while nameValidated is false; then sets nameValidated.
  static void ValidateName();
  /// Shows the manager's name prompt object; nothing without one.
  static void ShowNamePrompt();
  /// The part of `name` before its last "#" (the service's suffix); a name without "#" whole.
  static std::string TrimName(const std::string& name);

 private:
  // The operations that wait are the manager's own (it lives as long as the process): the static
  // notification handlers reach them through Instance.
  engine::Task<> Init();
  engine::Task<> LoginAsync();
  static void OnSignedIn();
  static void OnSignInFailed(const engine::ServicesError& failure);
  engine::Task<> FetchPlayerName();
  engine::Task<> StorePlayerName(std::string name);
};

}  // namespace game
