/*
 * Starts the advertising client and reacts to its answer by loading an advert or showing an error.
 */
#include "game/online/AdsInitialiser.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/online/ErrorPopup.h"

namespace game {

void AdsInitialiser::OnCreate() {
  InitializeAds();
  // The completion callback needs this reference, so the client's answer has to come after it is
  // set; with a null manager the load is simply skipped.
  adsManager = GetComponent<AdsManager>();
}

void AdsInitialiser::InitializeAds() { engine::AdvertClient::Instance().Initialize(androidGameId, _testMode, this); }

void AdsInitialiser::OnInitializationComplete() {
  engine::Log::Info("Vantor Ads initialization complete.", this);
  if (AdsManager* manager = adsManager.get()) manager->LoadAd();
}

void AdsInitialiser::OnInitializationFailed(engine::AdsInitializationError error, const std::string& message) {
  engine::Log::Info(fmt::format("Vantor Ads Initialization Failed: {0} - {1}", engine::NameOf(error), message), this);
  ErrorPopup::ShowError(LocalisationSystem::GetLocalisedValue("menu.shop.failedToInit"));
}

}  // namespace game
