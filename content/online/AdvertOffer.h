#pragma once
// The rewarded advert's offer: a button that appears once an advert has loaded (the advert
// manager loads one only while the player has less than 50 coins), shows it when pressed, and adds
// the reward to the money when it completes; the money is saved at once.
#include <cstdint>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "game/online/AdsManager.h"

namespace content {

/// The game's id at the advertising network.
inline constexpr const char* ADS_GAME_ID = "ragwing-android";

struct AdvertOfferDef {
  std::string name = "AdvertOffer";
  widgets::Place place{.size = {620, 100}};
  std::int32_t reward = 25;  ///< coins for a watched advert
};

/// The offer under `parent`, hidden until an advert is there, with the advert's initialiser and
/// manager on its object. Failures show in the scene's error popup (MakeErrorPopup).
game::AdsManager& MakeAdvertOffer(engine::GameObject& parent, const AdvertOfferDef& def);

}  // namespace content
