#pragma once
// StoreItemScript: the widget of one shop item: its price tag and buy button while the item is not
// owned, its owned marker and equip button once it is. Buying and equipping change only the
// assets (the item's owned flag, the shop's equipped index, the money).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/IntVariable.h"
#include "game/data/ShopItem.h"
#include "game/data/ShopSO.h"

namespace game {

class GameEventListener;
class GameLoaderSO;

class StoreItemScript : public engine::Component {
 public:
  /// Index of the item in the shop (content-set).
  std::int32_t shopItemIndex = 0;
  /// The price tag; it or a child holds the price label (content-set).
  engine::Ref<engine::GameObject> price;
  /// The owned marker (content-set).
  engine::Ref<engine::GameObject> owned;
  /// Shown while this is the shop's equipped item, hidden otherwise (content-set, optional).
  engine::Ref<engine::GameObject> equippedMarker;
  /// The equip button; its click is wired to EquipItem (content-set).
  engine::Ref<engine::Button> equipButton;
  /// The buy button; its click is wired to BuyItem (content-set).
  engine::Ref<engine::Button> buyButton;
  /// The shop (content-set).
  engine::Ref<ShopSO> shopSO;
  /// The money (content-set).
  engine::Ref<IntVariable> moneySO;
  /// Invoked after a purchase (content-wired).
  engine::WiredEvent<> OnPurchase;
  /// Invoked after equipping (content-wired).
  engine::WiredEvent<> OnEquip;
  /// The price label, found on start on `price` or below it.
  engine::Ref<engine::TextLabel> priceText;

  /// Refreshes the widget from the item. An index outside the shop warns
  /// "Cannot get item "<index>" from "<shop>". It does not exist." and changes nothing.
  void UpdateItem();
  /// The item is owned.
  bool CanEquipItem() const;
  /// The shop's equipped item is this one.
  bool IsEquiped() const;
  /// The money is at least the item's price.
  bool CanBuyItem() const;
  /// When affordable: marks the item owned, refreshes, takes the price off the money (one
  /// assignment) and invokes OnPurchase. It does not ask whether the item is owned already.
  void BuyItem();
  /// When owned: makes it the shop's equipped item, refreshes and invokes OnEquip.
  void EquipItem();

  /// The wiring every widget of a shop needs: `refresh` (a listener on this widget's object)
  /// calls UpdateItem whenever the shop's update event is raised; a purchase or an equip raises
  /// it, so every widget follows, and then saves the record through `loader` at once. Call it
  /// while the scene is built (before `refresh` is enabled), with shopSO set.
  void WireToShop(GameEventListener& refresh, GameLoaderSO& loader);

  /// Finds the price label, then UpdateItem.
  void OnStart() override;

 private:
  ShopItem* Item() const;

  /// The item's index, taken from shopItemIndex on the first refresh and kept from then on (an
  /// index rather than a pointer: the shop's list may grow while the widget lives).
  std::optional<std::size_t> item;
};

}  // namespace game
