#pragma once
// AdsManager: loads one rewarded ad unit while the player has less than 50 money, makes the advert
// button work while an advert is loaded, shows it when pressed, and reports the outcome through
// content-wired events. The reward is the scene's: it is wired to OnAdComplete.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/services/AdvertClient.h"
#include "engine/ui/Button.h"
#include "game/data/IntVariable.h"

namespace game {

class AdsManager : public engine::Component, public engine::AdsLoadListener, public engine::AdsShowListener {
 public:
  /// Adverts are loaded only while the money is below this.
  static constexpr std::int32_t MONEY_LIMIT = 50;

  /// The advert button; interactable only while an advert is loaded (content-set).
  engine::Ref<engine::Button> _showAdButton;
  /// The rewarded ad unit on Android (content-set).
  std::string _androidAdUnitId = "Rewarded_Android";
  /// The rewarded ad unit on iOS (content-set; the Android game never reads it).
  std::string _iOSAdUnitId = "Rewarded_iOS";
  /// The player's money; below MONEY_LIMIT an advert is loaded (content-set).
  engine::Ref<IntVariable> moneyVariable;
  /// Write the optional log lines (content-set).
  bool log = false;
  /// The ad unit in use, from _androidAdUnitId on creation.
  std::string _adUnitId;
  /// An advert of _adUnitId is loaded and not yet shown.
  bool adLoaded = false;
  /// Raised on every completed show, whatever its completion state: the scene's reward (content-wired).
  engine::WiredEvent<> OnAdComplete;
  /// Raised when the ad unit has loaded (content-wired).
  engine::WiredEvent<> OnAdLoaded;
  /// Raised when loading failed (content-wired).
  engine::WiredEvent<> OnAdLoadFailed;

  /// Takes the ad unit, disables the button and loads when the client is ready already.
  void OnCreate() override;
  /// Asks the client to load _adUnitId while the money is below MONEY_LIMIT.
  void LoadAd();
  /// Disables the button and asks the client to show _adUnitId (content-wired to the button; the
  /// button's state is the only guard).
  void ShowAd();

  /// An advert of _adUnitId is ready: the button works (an answer for another ad unit changes nothing).
  void OnLoadComplete(const std::string& adUnitId) override;
  /// Raises OnAdLoadFailed; the button stays off and nothing is retried.
  void OnLoadFailure(const std::string& adUnitId, engine::AdsLoadError error, const std::string& message) override;
  /// Shows the localised "menu.shop.adShowFailure" in the error popup; the button stays off.
  void OnShowFailure(const std::string& adUnitId, engine::AdsShowError error, const std::string& message) override;
  void OnShowStart(const std::string& adUnitId) override;
  void OnShowClick(const std::string& adUnitId) override;
  /// Raises OnAdComplete, whichever ad unit and whatever completion state.
  void OnShowComplete(const std::string& adUnitId, engine::AdsShowCompletionState state) override;

 private:
  void SetButton(bool interactable);
};

}  // namespace game
