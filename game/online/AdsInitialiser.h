#pragma once
// AdsInitialiser: initialises the advertising client each time its scene is created and, once the
// client is ready, has the AdsManager of its object load an advert. A failure is shown in the error
// popup, in the player's language.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdvertClient.h"
#include "game/online/AdsManager.h"

namespace game {

class AdsInitialiser : public engine::Component, public engine::AdsInitializationListener {
 public:
  /// Passed to the advertising client: test adverts only (content-set).
  bool _testMode = true;
  /// The game's id at the advertising network (content-set); without one the client refuses.
  std::string androidGameId;
  /// The AdsManager of this object, taken on creation.
  engine::Ref<AdsManager> adsManager;

  /// Asks the client to initialise, then takes the AdsManager (the answer comes later).
  void OnCreate() override;
  /// Asks the advertising client to initialise, with this component as the listener.
  void InitializeAds();

  /// Logs it and has the AdsManager load an advert.
  void OnInitializationComplete() override;
  /// Logs it and shows the localised "menu.shop.failedToInit" in the error popup.
  void OnInitializationFailed(engine::AdsInitializationError error, const std::string& message) override;
};

}  // namespace game
