#include "content/online/AdvertOffer.h"

#include "content/Catalogue.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/localisation/LocalisedText.h"
#include "game/online/AdsInitialiser.h"

namespace content {

game::AdsManager& MakeAdvertOffer(engine::GameObject& parent, const AdvertOfferDef& def) {
  Catalogue& assets = Assets();
  const engine::Vec2 size = def.place.size;

  // The button: its caption on the left, the coin and the reward on the right.
  engine::Button& button = widgets::MakeButton(parent, {.name = def.name, .place = def.place});
  engine::GameObject& offer = button.gameObject();
  engine::TextLabel& caption = *offer.GetComponentInChildren<engine::TextLabel>(true);
  engine::RectTransform::Require(caption.gameObject()).Place({0.5f, 0.5f}, {size.x - 220, size.y}, {-90, 0});
  caption.SetFontSize(size.y * 0.4f);
  caption.gameObject().AddComponent<game::LocalisedText>().key = "menu.shop.watchAd";
  icons::MakeCoin(offer, {size.x / 2 - 130, 0}, size.y * 0.56f);
  widgets::MakeLabel(offer, {.name = "Reward",
                             .text = "+" + std::to_string(def.reward),
                             .place = {.size = {100, size.y}, .position = {size.x / 2 - 50, 0}},
                             .fontSize = size.y * 0.42f,
                             .color = palette::INK,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bold = true});

  // The advert's components stay on a shown object: the button is shown once an advert is there.
  engine::GameObject& adverts = parent.scene().CreateObject(def.name + "Adverts", &parent);
  auto& manager = adverts.AddComponent<game::AdsManager>();
  manager._showAdButton = button;
  manager.moneyVariable = assets.money;
  const engine::Ref<engine::GameObject> shown(offer);
  manager.OnAdLoaded.Wire([shown] {
    if (shown) shown->SetActive(true);
  });
  manager.OnAdComplete.Wire(engine::Ref<game::IntVariable>(assets.money), &game::IntVariable::Add, def.reward);
  manager.OnAdComplete.Wire(engine::Ref<game::GameLoaderSO>(assets.gameLoader), &game::GameLoaderSO::SavePlayerData);
  adverts.AddComponent<game::AdsInitialiser>().androidGameId = ADS_GAME_ID;

  // One advert an offer: pressed, it goes (the advert covers the screen).
  button.onClick.Wire(engine::Ref<game::AdsManager>(manager), &game::AdsManager::ShowAd);
  button.onClick.Wire([shown] {
    if (shown) shown->SetActive(false);
  });
  offer.SetActive(false);
  return manager;
}

}  // namespace content
