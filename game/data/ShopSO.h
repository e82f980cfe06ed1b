#pragma once
// ShopSO: one shop with its items and the equipped one.
#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/data/GameEvent.h"
#include "game/data/ShopItem.h"

namespace game {

class ShopSO : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// Index in items of the equipped item.
  std::int32_t equippedItem = 0;
  /// The items, in display and storage order.
  std::vector<ShopItem> items;
  /// Raised by UpdateShop so the item widgets refresh.
  engine::Ref<GameEvent> onUpdateShopEvent;

  /// Raises onUpdateShopEvent (content-wired).
  void UpdateShop() {
    if (GameEvent* e = onUpdateShopEvent.get()) e->Raise();
  }
};

}  // namespace game
