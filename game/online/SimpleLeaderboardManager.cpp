/*
 * Starts the online services, signs the player in and keeps the result in static fields. Init
 * initialises the services and then runs LoginAsync, which subscribes the handlers and requests
 * the sign-in. OnSignedIn publishes the id and the login flag, then fetches the name in the
 * background, so isLoggedIn can be true while playerName is still empty.
 */
#include "game/online/SimpleLeaderboardManager.h"

#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "engine/ui/InputField.h"
#include "game/data/Singleton.h"
#include "game/online/FailureText.h"

namespace game {

SimpleLeaderboardManager* SimpleLeaderboardManager::Instance() { return Singleton<SimpleLeaderboardManager>::Get(); }

void SimpleLeaderboardManager::OnCreate() {
  // A manager that loses the claim stops here; going on would subscribe the static handlers and
  // sign in a second time.
  if (!Singleton<SimpleLeaderboardManager>::Claim(*this, SingletonRule::KeepFirstComponent)) return;
  engine::Detach(Init());
}

engine::Task<> SimpleLeaderboardManager::Init() {
  if (!namePrompt) engine::Log::Warning("Missing reference: namePrompt", this);
  // No handling here: a failure ends the start-up and the engine logs it; nothing is retried.
  co_await engine::GameServices::Instance().Initialize();
  co_await LoginAsync();
}

engine::Task<> SimpleLeaderboardManager::LoginAsync() {
  engine::GameServices& services = engine::GameServices::Instance();
  // Both handlers are added before the request, so a result reported while it runs is not missed.
  services.SignedIn().Add(&SimpleLeaderboardManager::OnSignedIn);
  services.SignInFailed().Add(&SimpleLeaderboardManager::OnSignInFailed);
  co_await services.SignInAnonymously();
}

void SimpleLeaderboardManager::OnSignedIn() {
  // The id is set before isLoggedIn, so code that sees the flag can already compare player ids.
  playerId = engine::GameServices::Instance().PlayerId();
  engine::Log::Info("Signed in as: " + playerId);
  isLoggedIn = true;
  // This handler is static and needs a live manager to run the fetch; without one playerName stays
  // as it was.
  if (SimpleLeaderboardManager* self = Instance()) engine::Detach(self->FetchPlayerName());
}

void SimpleLeaderboardManager::OnSignInFailed(const engine::ServicesError& failure) {
  engine::Log::Warning("Player sign in failed: " + FailureText::Of(failure));
}

engine::Task<> SimpleLeaderboardManager::FetchPlayerName() {
  try {
    std::string name = co_await engine::GameServices::Instance().GetPlayerName();
    // Assigned only once the answer is there, so a failed fetch keeps the earlier name.
    playerName = name;
    engine::Log::Info("Player Name fetched: " + playerName);
  } catch (const std::exception& e) {
    engine::Log::Error("Error fetching Player Name: " + FailureText::Of(e));
  }
}

void SimpleLeaderboardManager::SetPlayerName(std::string name) {
  if (SimpleLeaderboardManager* self = Instance()) engine::Detach(self->StorePlayerName(std::move(name)));
}

// Taking the name by value keeps it alive across the wait, after the detaching caller has
// returned.
engine::Task<> SimpleLeaderboardManager::StorePlayerName(std::string name) {
  co_await engine::GameServices::Instance().UpdatePlayerName(name);
  engine::Log::Info("Player name set to \"" + name + "\"");
}

void SimpleLeaderboardManager::ValidateName() {
  SimpleLeaderboardManager* self = Instance();
  if (!self) return;
  // Characters, as the player sees them; the suffix counts too.
  const auto n = static_cast<std::int64_t>(engine::utf8::Length(playerName));
  // With limits 3 and 10, "Al#1234" has 7 characters and passes, while "Alexander#1234" has 14 and
  // prompts. nameValidated silences only the lower limit, so a name that is too long prompts on
  // each call.
  if ((!nameValidated && n < self->minNameLength) || n > self->maxNameLength) {
    ShowNamePrompt();
    nameValidated = true;
  }
}

void SimpleLeaderboardManager::ShowNamePrompt() {
  SimpleLeaderboardManager* self = Instance();
  if (engine::GameObject* prompt = self ? self->namePrompt.get() : nullptr) prompt->SetActive(true);
}

std::string SimpleLeaderboardManager::TrimName(const std::string& name) {
  // Searching from the end keeps an earlier "#" in the name: "a#b#1234" becomes "a#b", and "#1234"
  // becomes empty.
  const std::size_t hash = name.rfind('#');
  return hash == std::string::npos ? name : name.substr(0, hash);
}

}  // namespace game
