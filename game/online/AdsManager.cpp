/*
 * Takes one ad unit through load, show and completion, with the advertising client calling back
 * into this component. A matching load turns adLoaded and the button on; ShowAd turns both off
 * before asking the client. The money is tested at each load request, not when showing.
 */
#include "game/online/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/online/ErrorPopup.h"

namespace game {

void AdsManager::OnCreate() {
  _adUnitId = _androidAdUnitId;
  SetButton(false);
  // Covers a client that was ready before this component was created; otherwise the load waits for
  // AdsInitialiser to call LoadAd.
  if (engine::AdvertClient::Instance().IsInitialized() && !adLoaded) LoadAd();
}

void AdsManager::LoadAd() {
  if (log) engine::Log::Info("Loading Ad: " + _adUnitId, this);
  // With 49 money a load is requested, with 50 it is not; a missing moneyVariable also means no
  // request.
  if (moneyVariable && moneyVariable->Value() < MONEY_LIMIT) engine::AdvertClient::Instance().Load(_adUnitId, this);
}

void AdsManager::ShowAd() {
  // Cleared before the request, so a second press finds the button disabled until another advert
  // has loaded.
  adLoaded = false;
  SetButton(false);
  engine::AdvertClient::Instance().Show(_adUnitId, this);
}

void AdsManager::OnLoadComplete(const std::string& adUnitId) {
  if (log) engine::Log::Info("Ad Loaded", this);
  if (adUnitId != _adUnitId) return;
  adLoaded = true;
  OnAdLoaded.Invoke();
  SetButton(true);
}

void AdsManager::OnLoadFailure(const std::string& adUnitId, engine::AdsLoadError error, const std::string& message) {
  if (log)
    engine::Log::Info(fmt::format("Error loading Ad Unit {0}: {1} - {2}", adUnitId, engine::NameOf(error), message),
                      this);
  OnAdLoadFailed.Invoke();
}

void AdsManager::OnShowFailure(const std::string& adUnitId, engine::AdsShowError error, const std::string& message) {
  if (log)
    engine::Log::Info(fmt::format("Error showing Ad Unit {0}: {1} - {2}", adUnitId, engine::NameOf(error), message),
                      this);
  ErrorPopup::ShowError(LocalisationSystem::GetLocalisedValue("menu.shop.adShowFailure"));
}

void AdsManager::OnShowStart(const std::string&) {
  if (log) engine::Log::Info("Ad Show Start", this);
}

void AdsManager::OnShowClick(const std::string&) {
  if (log) engine::Log::Info("Ad Show Click", this);
}

void AdsManager::OnShowComplete(const std::string&, engine::AdsShowCompletionState) {
  if (log) engine::Log::Info("Ad Show Complete", this);
  OnAdComplete.Invoke();
}

void AdsManager::SetButton(bool interactable) {
  if (engine::Button* button = _showAdButton.get()) button->interactable = interactable;
}

}  // namespace game
