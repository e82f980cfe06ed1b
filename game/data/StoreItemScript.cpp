/*
 * Turns one shop entry into widget state and carries out its purchase or equip. Each action checks
 * its condition, changes the shared assets, refreshes this widget and only then invokes its event.
 * WireToShop attaches the shop's update and the save to those events, so both run on assets that
 * already hold the new state.
 */
#include "game/data/StoreItemScript.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "game/data/GameEventListener.h"
#include "game/data/GameLoaderSO.h"

namespace game {

void StoreItemScript::OnStart() {
  if (engine::GameObject* tag = price.get()) priceText = tag->GetComponentInChildren<engine::TextLabel>(true);
  UpdateItem();
}

ShopItem* StoreItemScript::Item() const {
  ShopSO* shop = shopSO.get();
  if (!shop || !item || *item >= shop->items.size()) return nullptr;
  return &shop->items[*item];
}

void StoreItemScript::UpdateItem() {
  ShopSO* shop = shopSO.get();
  if (!shop) return;
  if (shopItemIndex < 0 || static_cast<std::size_t>(shopItemIndex) >= shop->items.size()) {
    engine::Log::Warning(fmt::format("Cannot get item \"{0}\" from \"{1}\". It does not exist.", shopItemIndex, shop->Name()), this);
    return;
  }
  // Until a refresh has passed the range check above, Item() returns null, so buying and equipping
  // do nothing.
  if (!item) item = static_cast<std::size_t>(shopItemIndex);
  const ShopItem* it = Item();
  if (!it) return;
  if (engine::TextLabel* label = priceText.get()) label->SetText(std::to_string(it->price));
  if (engine::GameObject* tag = price.get()) tag->SetActive(!it->owned);
  if (engine::GameObject* marker = owned.get()) marker->SetActive(it->owned);
  // equippedItem starts at 0, so ownership is tested as well; otherwise an unowned item 0 would be
  // marked as equipped.
  if (engine::GameObject* marker = equippedMarker.get()) marker->SetActive(it->owned && IsEquiped());
  if (engine::Button* equip = equipButton.get()) {
    equip->gameObject().SetActive(it->owned);
    equip->interactable = !IsEquiped();
  }
  if (engine::Button* buy = buyButton.get()) {
    buy->gameObject().SetActive(!it->owned);
    buy->interactable = CanBuyItem();
  }
}

bool StoreItemScript::CanEquipItem() const {
  const ShopItem* it = Item();
  return it && it->owned;
}

bool StoreItemScript::IsEquiped() const { return shopSO && shopSO->equippedItem == shopItemIndex; }

bool StoreItemScript::CanBuyItem() const {
  const ShopItem* it = Item();
  // Equality is enough: 50 money buys an item priced 50 and leaves 0.
  return it && moneySO && moneySO->Value() >= it->price;
}

void StoreItemScript::BuyItem() {
  if (!CanBuyItem()) return;
  ShopItem* it = Item();
  // Ownership is set before the money changes, so whatever reacts to the new amount already finds
  // the item owned.
  it->owned = true;
  const std::int32_t cost = it->price;
  UpdateItem();
  // 32-bit wrap-around like IntVariable::Add, without negating the price.
  moneySO->SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(moneySO->Value()) - static_cast<std::uint32_t>(cost)));
  OnPurchase.Invoke();
}

void StoreItemScript::EquipItem() {
  if (!CanEquipItem()) return;
  shopSO->equippedItem = shopItemIndex;
  UpdateItem();
  OnEquip.Invoke();
}

void StoreItemScript::WireToShop(GameEventListener& refresh, GameLoaderSO& loader) {
  if (!shopSO) return;
  refresh.Event = shopSO->onUpdateShopEvent;
  refresh.Response.Wire(engine::Ref<StoreItemScript>(this), &StoreItemScript::UpdateItem);
  // Both events get the same two calls, the shop update wired before the save.
  for (engine::WiredEvent<>* done : {&OnPurchase, &OnEquip}) {
    done->Wire(shopSO, &ShopSO::UpdateShop);
    done->Wire(engine::Ref<GameLoaderSO>(loader), &GameLoaderSO::SavePlayerData);
  }
}

}  // namespace game
